// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_table.h"

#include <algorithm>
#include <cstddef>

namespace nalvor {

namespace {

// Enough records to tell the delimiter of a table whose rows all have the same fields.
constexpr std::size_t kRecordsForDelimiter = 20;

bool AllEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(
        fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
}

// Where splitting has come to.
struct Cursor
{
    std::string_view text;
    std::size_t at = 0;
    int line = 1;

    [[nodiscard]] bool AtEnd() const { return at >= text.size(); }
    // LF, CR LF, or CR alone as the classic Mac OS wrote, and some spreadsheets still do.
    [[nodiscard]] bool AtLineEnd() const { return text[at] == '\n' || text[at] == '\r'; }
    // Past the line end under the cursor.
    void SkipLineEnd()
    {
        at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        ++line;
    }
};

// The text between a field's opening quote, under the cursor, and its closing one; false when
// the text ends first.
bool ReadQuoted(Cursor& cursor, std::string& field)
{
    ++cursor.at;
    while (!cursor.AtEnd()) {
        const char c = cursor.text[cursor.at++];
        if (c != '"') {
            const bool lineEnd =
                c == '\n' || (c == '\r' && (cursor.AtEnd() || cursor.text[cursor.at] != '\n'));
            cursor.line += lineEnd ? 1 : 0;
            field += c;
        } else if (!cursor.AtEnd() && cursor.text[cursor.at] == '"') {
            field += '"';
            ++cursor.at;
        } else {
            return true;
        }
    }
    return false;
}

// One record's fields; the cursor is left at the start of the next record.
TableError ReadRecord(Cursor& cursor, char delimiter, CsvRecord& record)
{
    for (;;) {
        std::string field;
        if (!cursor.AtEnd() && cursor.text[cursor.at] == '"') {
            const int line = cursor.line;
            if (!ReadQuoted(cursor, field)) {
                return { line, static_cast<int>(record.fields.size()) + 1,
                    "unas comillas se abren y no se cierran" };
            }
        }
        // What follows a closing quote up to the delimiter belongs to the same field.
        while (!cursor.AtEnd() && cursor.text[cursor.at] != delimiter && !cursor.AtLineEnd()) {
            field += cursor.text[cursor.at++];
        }
        record.fields.push_back(std::move(field));
        if (cursor.AtEnd()) {
            return {};
        }
        if (cursor.text[cursor.at] != delimiter) {
            cursor.SkipLineEnd();
            return {};
        }
        ++cursor.at;
    }
}

// Splits at most limit records.
TableError Split(
    std::string_view text, char delimiter, std::vector<CsvRecord>& records, std::size_t limit)
{
    Cursor cursor { WithoutByteOrderMark(text) };
    while (!cursor.AtEnd() && records.size() < limit) {
        CsvRecord record { cursor.line, {} };
        if (TableError error = ReadRecord(cursor, delimiter, record); !error.Ok()) {
            return error;
        }
        if (!AllEmpty(record.fields)) {
            records.push_back(std::move(record));
        }
    }
    return {};
}

} // namespace

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

TableError SplitTable(std::string_view text, char delimiter, std::vector<CsvRecord>& records)
{
    std::vector<CsvRecord> split;
    TableError error = Split(text, delimiter, split, static_cast<std::size_t>(-1));
    if (error.Ok()) {
        records = std::move(split);
    }
    return error;
}

char FindDelimiter(std::string_view text)
{
    char best = kTableDelimiters.front();
    std::size_t bestFields = 1;
    for (const char delimiter : kTableDelimiters) {
        std::vector<CsvRecord> records;
        if (!Split(text, delimiter, records, kRecordsForDelimiter).Ok() || records.empty()) {
            continue;
        }
        const std::size_t fields = records.front().fields.size();
        const bool even = std::all_of(records.begin(), records.end(),
            [fields](const CsvRecord& record) { return record.fields.size() == fields; });
        if (even && fields > bestFields) {
            best = delimiter;
            bestFields = fields;
        }
    }
    return best;
}

} // namespace nalvor
