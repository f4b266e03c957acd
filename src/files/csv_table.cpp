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

// Splits at most limit records; the records after a quote left open are not split.
TableError Split(
    std::string_view text, char delimiter, std::vector<CsvRecord>& records, std::size_t limit)
{
    text = WithoutByteOrderMark(text);
    std::size_t at = 0;
    int line = 1;
    while (at < text.size() && records.size() < limit) {
        CsvRecord record { line, {} };
        std::string field;
        bool recordEnds = false;
        while (!recordEnds) {
            if (at < text.size() && text[at] == '"') {
                const int quoteLine = line;
                const int quoteColumn = static_cast<int>(record.fields.size()) + 1;
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        return { quoteLine, quoteColumn, "unas comillas se abren y no se cierran" };
                    }
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (text[at] == '\n') {
                        ++line;
                    }
                    field += text[at++];
                }
            }
            // What follows a closing quote up to the delimiter belongs to the same field.
            while (at < text.size() && text[at] != delimiter && text[at] != '\n'
                && !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                field += text[at++];
            }
            record.fields.push_back(std::move(field));
            field.clear();
            if (at < text.size() && text[at] == delimiter) {
                ++at;
                continue;
            }
            recordEnds = true;
            if (at < text.size()) {
                at += text[at] == '\r' ? 2 : 1;
                ++line;
            }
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
