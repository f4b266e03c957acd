// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/csv_table.h"
#include "files/import/text_encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct ImportRecord;

// The largest table that an import reads, from a file or a stream: far beyond any pattern file,
// which holds at most 400 patterns, and imported in some 5 to 10 times its size in memory.
inline constexpr std::size_t kMaxTableBytes = std::size_t { 64 } * 1024 * 1024;
inline constexpr std::size_t kMaxTableMebibytes = kMaxTableBytes / (std::size_t { 1024 } * 1024);

// A spreadsheet's table: its header and its rows, split at the delimiter, with the decimal
// separator its numbers use.
struct ImportTable
{
    char delimiter = ',';
    bool decimalComma = false;
    TextEncoding encoding = TextEncoding::Utf8; // the one its bytes were read in
    std::vector<std::string> header;
    CsvTable rows;
};

// Reads the bytes in the encoding chosen, then splits them at the delimiter given, or the one
// found; takes the decimal separator given, or a comma when the delimiter is not one and the
// numbers are written with a decimal comma and never with a point.
TableError ReadImportTable(std::string_view bytes, EncodingChoice encoding,
    std::optional<char> delimiter, std::optional<bool> decimalComma, ImportTable& table);

enum class ColumnRole
{
    Component,
    Type,
    Name,
    Ignore,
};

// Every column a component, but a first column with an empty header, which holds the rows'
// names as R and pandas write them.
std::vector<ColumnRole> DefaultRoles(const ImportTable& table);

// The column of that header name, or else of that number from 1.
std::optional<std::size_t> FindColumn(const ImportTable& table, std::string_view nameOrNumber);
// How many columns carry that header name: a name that two carry says neither.
std::size_t ColumnsNamed(const ImportTable& table, std::string_view name);

// The value of a cell, nothing for a missing one (empty, NA, NaN or ?); false when it is
// neither.
bool CellValue(std::string_view cell, bool decimalComma, std::optional<double>& value);

// The cell without the blanks around it.
std::string_view TrimmedCell(std::string_view text);

// The column as an error names it: its header, or its number when the header is empty.
std::string ColumnName(const ImportTable& table, std::size_t column);

// The error at the row's line and the column's number from 1.
TableError AtCell(const CsvRecord& row, std::size_t column, std::string message);

// Every row has as many fields as the header; an error names the first that has not.
TableError CheckFieldCounts(const ImportTable& table);

// Every component's cell is a number or missing; an error names a column's first cell that is
// neither. Only the chosen rows' values are kept afterwards: a large table holds many more.
TableError CheckValues(const ImportTable& table, const std::vector<std::size_t>& components);

using ComponentValues = std::vector<std::vector<std::optional<double>>>; // per row, per component

// The chosen rows' values, whose cells CheckValues found sound.
ComponentValues ValuesOf(const ImportTable& table, const std::vector<std::size_t>& components,
    const std::vector<int>& chosen);

struct TypeColumn
{
    std::vector<int> codes; // per row
    std::vector<std::string> values; // by code
};

// Each row's type code: the letter of the scaling file's class, or else the first letter that
// no type has yet; a type that scalingFrom's classes do not name is refused, and left in
// unknown, unless newTypes.
TableError ReadTypes(const ImportTable& table, std::optional<std::size_t> column,
    const ImportRecord* scalingFrom, bool newTypes, TypeColumn& types, std::string& unknown);

} // namespace nalvor
