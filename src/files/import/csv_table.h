// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalvor {

// Where a table's text holds something wrong, and what; line and column count from 1, and
// column is the field's place in its record.
struct TableError
{
    int line = 0;
    int column = 0;
    std::string message;

    bool Ok() const { return message.empty(); }
};

class CsvTable;

// The fields of one record, as its table holds them.
class CsvFields
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        Iterator(const CsvTable* table, std::size_t field)
            : m_table(table)
            , m_field(field)
        {
        }
        std::string_view operator*() const;
        Iterator& operator++()
        {
            ++m_field;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_field;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_field == other.m_field; }

    private:
        const CsvTable* m_table = nullptr;
        std::size_t m_field = 0; // in the whole table
    };

    CsvFields(const CsvTable& table, std::size_t first, std::size_t count)
        : m_table(&table)
        , m_first(first)
        , m_count(count)
    {
    }

    [[nodiscard]] std::size_t size() const { return m_count; }
    [[nodiscard]] bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t index) const;
    [[nodiscard]] Iterator begin() const { return { m_table, m_first }; }
    [[nodiscard]] Iterator end() const { return { m_table, m_first + m_count }; }
    // Each field as a string of its own, for a few rows shown.
    [[nodiscard]] std::vector<std::string> Strings() const;

    bool operator==(const std::vector<std::string>& fields) const;

private:
    const CsvTable* m_table;
    std::size_t m_first;
    std::size_t m_count;
};

struct CsvRecord
{
    int line = 0; // the line on which the record starts
    CsvFields fields;
};

// A table's records, with every field of every record kept one after another in one string, so
// that a table of many small cells takes little more memory than its text (a table of one short
// column takes some 13 bytes a row). It holds less than 4 GiB.
class CsvTable
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CsvRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CsvRecord;

        Iterator(const CsvTable* table, std::size_t index)
            : m_table(table)
            , m_index(index)
        {
        }
        CsvRecord operator*() const { return (*m_table)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const CsvTable* m_table;
        std::size_t m_index;
    };

    CsvTable() = default;
    // Records of the fields given, each starting on the line given.
    CsvTable(std::initializer_list<std::pair<int, std::vector<std::string_view>>> records);

    [[nodiscard]] std::size_t size() const { return m_records.size(); }
    [[nodiscard]] bool empty() const { return m_records.empty(); }
    CsvRecord operator[](std::size_t index) const;
    [[nodiscard]] CsvRecord front() const { return (*this)[0]; }
    [[nodiscard]] CsvRecord back() const { return (*this)[size() - 1]; }
    [[nodiscard]] Iterator begin() const { return { this, 0 }; }
    [[nodiscard]] Iterator end() const { return { this, size() }; }

    // Room for this many records, fields and bytes, so that a large table grows in one step.
    void Reserve(std::size_t records, std::size_t fields, std::size_t bytes);
    void StartRecord(int line);
    // A field of the record started last.
    void AddField(std::string_view field);
    void DropLastRecord();
    void DropFirstRecord();

private:
    friend class CsvFields;
    [[nodiscard]] std::string_view Field(std::size_t field) const;
    struct Record
    {
        std::uint32_t firstField = 0;
        int line = 0;
    };
    [[nodiscard]] std::size_t FieldsOf(std::size_t record) const;

    std::string m_bytes;
    std::vector<std::uint32_t> m_fieldEnds;
    std::vector<Record> m_records;
};

// The delimiters that a spreadsheet writes, in the order in which a tie is settled.
inline constexpr std::string_view kTableDelimiters = ",;\t";

// The text without the UTF-8 byte order mark that some spreadsheets put first.
std::string_view WithoutByteOrderMark(std::string_view text);

// Splits a table's text into records: fields in double quotes may hold the delimiter, line
// ends and quotes written twice; a line ends with LF, CR LF or CR alone. A record whose fields are
// all empty, such as a blank line, is left out. Returns the error of a quote left open.
TableError SplitTable(std::string_view text, char delimiter, CsvTable& records);

// The delimiter among kTableDelimiters that splits the first lines into the same number of
// fields, the most fields; ',' when none splits them.
char FindDelimiter(std::string_view text);

} // namespace nalvor
