// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/csv_table.h"
#include "files/import/record.h"
#include "files/import/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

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

// The pattern shape for k components: k x 1 up to 12, else ceil(k / 12) rows of
// ceil(k / rows) columns.
struct PatternShape
{
    int cols = 0;
    int rows = 0;
};
PatternShape ShapeFor(int components);

struct RowLimit
{
    enum class Kind
    {
        None, // more rows than a pattern file holds are refused
        First,
        Sample,
    };
    Kind kind = Kind::None;
    int count = 0;
    std::uint32_t seed = 1;
};

struct ImportRequest
{
    std::vector<ColumnRole> roles; // one per column
    ScalingMethod method = ScalingMethod::Range;
    // Its scaling instead of method, and its classes' letters: a type it does not name is
    // refused unless newTypes, which gives it the first letter that no class has.
    std::optional<ImportRecord> scalingFrom;
    RowLimit limit;
    std::string table; // the table's file name, for the scaling file's record
    bool newTypes = false;
};

struct TypeCount
{
    std::string value; // as the type column writes it; empty without a type column
    int count = 0;
};

struct ImportSummary
{
    int rowsRead = 0;
    int rowsWritten = 0;
    std::vector<std::string> components;
    PatternShape shape;
    std::vector<TypeCount> types; // by code: 0 is A; scalingFrom's classes even without rows
    int missingCells = 0;
    bool names = false;
    std::string typeColumn; // empty without one
    std::string nameColumn; // the header of the names' column, which R leaves empty
    int nameColumnNumber = 0; // from 1; 0 without names
};

struct ImportResult
{
    TableError error;
    ImportSummary summary;
    std::string patternText;
    std::string labelText; // empty when the rows have no names
    std::string scalingText; // the record's text
    ImportRecord record;
    std::string unknownType; // the type refused as not in scalingFrom's classes
};

// The pattern, label and scaling files' texts for the table, or the first error.
ImportResult ImportRows(const ImportTable& table, const ImportRequest& request);

} // namespace nalvor
