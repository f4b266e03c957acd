// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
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

struct CsvRecord
{
    int line = 0; // the line on which the record starts
    std::vector<std::string> fields;
};

// The delimiters that a spreadsheet writes, in the order in which a tie is settled.
inline constexpr std::string_view kTableDelimiters = ",;\t";

// The text without the UTF-8 byte order mark that some spreadsheets put first.
std::string_view WithoutByteOrderMark(std::string_view text);

// Splits a table's text into records: fields in double quotes may hold the delimiter, line
// ends and quotes written twice; a line ends with LF, CR LF or CR alone. A record whose fields are all
// empty, such as a blank line, is left out. Returns the error of a quote left open.
TableError SplitTable(std::string_view text, char delimiter, std::vector<CsvRecord>& records);

// The delimiter among kTableDelimiters that splits the first lines into the same number of
// fields, the most fields; ',' when none splits them.
char FindDelimiter(std::string_view text);

} // namespace nalvor
