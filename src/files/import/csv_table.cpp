// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/csv_table.h"

#include <algorithm>
#include <cstddef>

namespace nalvor {

namespace {

// Enough records to tell the delimiter of a table whose rows all have the same fields.
constexpr std::size_t kRecordsForDelimiter = 20;

// A blank line arrives here as one empty field, since ReadRecord adds at least one, and a line of
// delimiters alone as several.
bool AllEmpty(const CsvFields& fields)
{
    return std::all_of(
        fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); });
}

// Where splitting has come to.
struct Cursor
{
    std::string_view text;
    std::size_t at = 0;
    int line = 1;

    // The test that comes before the others: AtLineEnd and SkipLineEnd read the character under
    // the cursor and need one to be there.
    [[nodiscard]] bool AtEnd() const { return at >= text.size(); }
    // LF, CR LF, or CR alone as the classic Mac OS wrote, and some spreadsheets still do.
    [[nodiscard]] bool AtLineEnd() const { return text[at] == '\n' || text[at] == '\r'; }
    // Past the line end under the cursor.
    void SkipLineEnd()
    {
        // CR LF is passed as a pair and counted as one line; taken apart it would give an extra
        // blank line and shift the line numbers of later errors.
        at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        ++line;
    }
};

// The text between a field's opening quote, under the cursor, and its closing one; false when
// the text ends first.
bool ReadQuoted(Cursor& cursor, std::string& field)
{
    // The caller has seen the opening quote under the cursor, so it is passed without a test.
    ++cursor.at;
    while (!cursor.AtEnd()) {
        const char c = cursor.text[cursor.at++];
        if (c != '"') {
            // A CR with an LF after it is not counted, because the LF will be. Both characters are
            // still kept in the field as they stand.
            const bool lineEnd =
                c == '\n' || (c == '\r' && (cursor.AtEnd() || cursor.text[cursor.at] != '\n'));
            cursor.line += lineEnd ? 1 : 0;
            field += c;
        } else if (!cursor.AtEnd() && cursor.text[cursor.at] == '"') {
            // Two quotes stand for one: "a""b" in the text gives the field a"b, and the second
            // quote is skipped so that it does not close the field.
            field += '"';
            ++cursor.at;
        } else {
            return true;
        }
    }
    return false;
}

// One record's fields; the cursor is left at the start of the next record.
TableError ReadRecord(Cursor& cursor, char delimiter, CsvTable& records)
{
    std::size_t fields = 0;
    std::string field;
    for (;;) {
        field.clear();
        if (!cursor.AtEnd() && cursor.text[cursor.at] == '"') {
            // Kept before the call, because ReadQuoted moves the line on. A quote never closed
            // runs to the end of the text, and the error should name where it opened.
            const int line = cursor.line;
            if (!ReadQuoted(cursor, field)) {
                return { line, static_cast<int>(fields) + 1,
                    "unas comillas se abren y no se cierran" };
            }
        }
        // What follows a closing quote up to the delimiter belongs to the same field.
        while (!cursor.AtEnd() && cursor.text[cursor.at] != delimiter && !cursor.AtLineEnd()) {
            field += cursor.text[cursor.at++];
        }
        records.AddField(field);
        ++fields;
        // The last record may lack a line end, so the end of the text closes it as well.
        if (cursor.AtEnd()) {
            return {};
        }
        if (cursor.text[cursor.at] != delimiter) {
            cursor.SkipLineEnd();
            return {};
        }
        // Goes round again even at the end of the text, so that "a," gives two fields, the second
        // of them empty.
        ++cursor.at;
    }
}

// Splits at most limit records.
TableError Split(std::string_view text, char delimiter, CsvTable& records, std::size_t limit)
{
    Cursor cursor { WithoutByteOrderMark(text) };
    // The limit counts the records kept, so blank lines at the top do not use up the sample that
    // FindDelimiter looks at.
    while (!cursor.AtEnd() && records.size() < limit) {
        records.StartRecord(cursor.line);
        if (TableError error = ReadRecord(cursor, delimiter, records); !error.Ok()) {
            return error;
        }
        // The record is read in full and then taken out, so the cursor's line has moved on and
        // later records keep their true line numbers.
        if (AllEmpty(records.back().fields)) {
            records.DropLastRecord();
        }
    }
    return {};
}

} // namespace

std::string_view CsvFields::Iterator::operator*() const { return m_table->Field(m_field); }

// The index counts from the record's first field and has to be below size(); a greater one lands
// in the following record.
std::string_view CsvFields::operator[](std::size_t index) const
{
    return m_table->Field(m_first + index);
}

std::string_view CsvTable::Field(std::size_t field) const
{
    // Only the ends are stored, and a field starts where the one before it ended: with ends 1 and
    // 3, field 1 is the two bytes from 1. The view is good until the table changes.
    const std::size_t start = field == 0 ? 0 : m_fieldEnds.at(field - 1);
    return std::string_view(m_bytes).substr(start, m_fieldEnds.at(field) - start);
}

std::vector<std::string> CsvFields::Strings() const { return { begin(), end() }; }

bool CsvFields::operator==(const std::vector<std::string>& fields) const
{
    return fields.size() == size() && std::equal(fields.begin(), fields.end(), begin());
}

CsvTable::CsvTable(std::initializer_list<std::pair<int, std::vector<std::string_view>>> records)
{
    for (const auto& [line, fields] : records) {
        StartRecord(line);
        for (const std::string_view field : fields) {
            AddField(field);
        }
    }
}

// A record's fields run up to the first field of the next, or to the last field of the table. With
// first fields 0 and 3 and five fields in all, the records have 3 and 2.
std::size_t CsvTable::FieldsOf(std::size_t record) const
{
    const std::size_t next =
        record + 1 < m_records.size() ? m_records[record + 1].firstField : m_fieldEnds.size();
    return next - m_records[record].firstField;
}

// The record returned points back to this table, which has to outlive it. In an empty table,
// front() and back() both end in the exception that at() throws.
CsvRecord CsvTable::operator[](std::size_t index) const
{
    const Record& record = m_records.at(index);
    return { record.line, CsvFields(*this, record.firstField, FieldsOf(index)) };
}

void CsvTable::Reserve(std::size_t records, std::size_t fields, std::size_t bytes)
{
    m_records.reserve(records);
    m_fieldEnds.reserve(fields);
    m_bytes.reserve(bytes);
}

// The record has no fields until AddField is called, and takes those added up to the next
// StartRecord.
void CsvTable::StartRecord(int line)
{
    m_records.push_back({ static_cast<std::uint32_t>(m_fieldEnds.size()), line });
}

void CsvTable::AddField(std::string_view field)
{
    m_bytes += field;
    // Ends are kept in 32 bits to save memory, which is what holds a table below 4 GiB.
    m_fieldEnds.push_back(static_cast<std::uint32_t>(m_bytes.size()));
}

void CsvTable::DropLastRecord()
{
    // Needs a record to drop. Its first field is read before anything shrinks, as it tells where
    // both the bytes and the ends are to be cut.
    const std::uint32_t first = m_records.back().firstField;
    m_bytes.resize(first == 0 ? 0 : m_fieldEnds[first - 1]);
    m_fieldEnds.resize(first);
    m_records.pop_back();
}

void CsvTable::DropFirstRecord()
{
    const std::size_t fields = FieldsOf(0);
    // Read before the ends are erased, as the later ones are shifted by it. With ends 2, 5, 6, 9
    // and two fields in the first record, 5 bytes go and the ends become 1 and 4; the next
    // record's first field falls from 2 to 0. This passes over the whole table, so it suits one
    // header and not a loop.
    const std::uint32_t bytes = fields == 0 ? 0 : m_fieldEnds[fields - 1];
    m_bytes.erase(0, bytes);
    m_fieldEnds.erase(
        m_fieldEnds.begin(), m_fieldEnds.begin() + static_cast<std::ptrdiff_t>(fields));
    for (std::uint32_t& end : m_fieldEnds) {
        end -= bytes;
    }
    m_records.erase(m_records.begin());
    for (Record& record : m_records) {
        record.firstField -= static_cast<std::uint32_t>(fields);
    }
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

TableError SplitTable(std::string_view text, char delimiter, CsvTable& records)
{
    // Filled apart from records, which keeps what it had when a quote is left open.
    CsvTable split;
    // At most a record a line end and a field a delimiter more, and no more bytes than the text.
    const auto lines = static_cast<std::size_t>(
        std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
    const auto delimiters =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter));
    split.Reserve(lines + 1, lines + delimiters + 1, text.size());
    // The greatest std::size_t stands for no limit.
    TableError error = Split(text, delimiter, split, static_cast<std::size_t>(-1));
    if (error.Ok()) {
        records = std::move(split);
    }
    return error;
}

char FindDelimiter(std::string_view text)
{
    char best = kTableDelimiters.front();
    // Starting from 1 means that a delimiter has to split the lines to be chosen, and the strict
    // comparison below leaves a tie to the earlier one. For the lines "a;b;c" and "1,5;2;3", the
    // comma gives 1 and 2 fields and is uneven, while ';' gives 3 and 3 and wins.
    std::size_t bestFields = 1;
    for (const char delimiter : kTableDelimiters) {
        CsvTable records;
        // A delimiter under which a quote stays open in the sample is passed over, not reported;
        // SplitTable gives that error later.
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
