// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/cells.h"

#include "core/float_chars.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/shown_text.h"
#include "files/import/record.h"

#include <algorithm>
#include <cmath>

namespace nalvor {

namespace {

// The displays know colours and legends for the types A to G.
constexpr int kImportTypes = 7;

// Only the ASCII letters of text are folded, so lower has to be written in lower case already:
// "NaN" matches "nan", but nothing would match "NaN" given as lower. The sizes are compared first,
// which keeps std::equal from reading past lower.
bool SameLetters(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size()
        && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// Takes a cell already trimmed, since one of blanks alone is not empty here. Callers ask this
// before they parse: NumberShaped refuses "nan" and "?", so a missing value would otherwise be
// reported as text.
bool IsMissing(std::string_view cell)
{
    return cell.empty() || cell == "?" || SameLetters(cell, "na") || SameLetters(cell, "nan");
}

// Sign, digits with at most one separator, an optional exponent: no names such as "inf".
bool NumberShaped(std::string_view text, char separator)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    // Digits count on either side of the separator, so ".5" and "5." pass while "." and "-" do
    // not.
    bool digits = false;
    bool separated = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits = true;
        } else if (text[at] == separator && !separated) {
            // A second separator ends the loop: "1.2.3" stops at its second point, and the test
            // that the whole text was used then refuses it.
            separated = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        // An exponent needs a digit of its own, so "1e" and "1e+" are no numbers.
        if (at == exponent) {
            return false;
        }
    }
    return at == text.size();
}

std::optional<double> Number(std::string_view text, char separator)
{
    if (!NumberShaped(text, separator)) {
        return std::nullopt;
    }
    // The from_chars family reads a minus but no plus, so a leading plus is left out. With ',' as
    // the separator, "+1,5" becomes "1.5" before it is converted.
    std::string plain(text.substr(!text.empty() && text.front() == '+' ? 1 : 0));
    std::replace(plain.begin(), plain.end(), separator, '.');
    double value = 0;
    const auto [end, error] = FloatFromChars(plain.data(), plain.data() + plain.size(), value);
    // Text of the right shape can still fail here: "1e999" is beyond a double. ComponentCell
    // relies on this to tell a number out of range from text.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A component's cell: its value, or nothing when it is missing; an error when it is no number.
TableError ComponentCell(
    const ImportTable& table, std::size_t r, std::size_t column, std::optional<double>& value)
{
    const char separator = table.decimalComma ? ',' : '.';
    const std::string_view cell = TrimmedCell(table.rows[r].fields[column]);
    // CheckValues passes the same optional for cell after cell, so a missing cell has to clear the
    // value before it.
    value.reset();
    if (IsMissing(cell)) {
        return {};
    }
    value = Number(cell, separator);
    // Number gives nothing for both failures, so the shape is asked again: "1e999" gets the
    // message about the range, "abc" the one about a column that is not numeric.
    if (!value && NumberShaped(cell, separator)) {
        return AtCell(table.rows[r], column,
            "la celda " + ShownText(cell) + " de la columna " + ColumnName(table, column)
                + " está fuera del intervalo de los reales");
    }
    if (!value) {
        return AtCell(table.rows[r], column,
            "la columna " + ColumnName(table, column) + " no es numérica: la celda "
                + ShownText(cell)
                + " no es un número; dele el papel de tipo o de nombre, o ignórela");
    }
    return {};
}

// "A Barolo, B Grignolino"
std::string TypesShown(const std::vector<std::string>& values)
{
    std::string shown;
    for (std::size_t code = 0; code < values.size(); ++code) {
        // A code may have no name yet: a scaling file that gives only A and C leaves an empty
        // string at B, which is not listed.
        if (!values[code].empty()) {
            shown += (shown.empty() ? "" : ", ")
                + std::string(1, TypeLetter(static_cast<int>(code))) + " " + values[code];
        }
    }
    return shown;
}

} // namespace

// The result is a view into the text given, so it lasts no longer than those bytes do. Blanks
// inside the cell stay.
std::string_view TrimmedCell(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Columns are indexed from 0 but shown from 1: index 2 with an empty header is "número 3".
std::string ColumnName(const ImportTable& table, std::size_t column)
{
    return table.header[column].empty() ? "número " + std::to_string(column + 1)
                                        : ShownText(table.header[column]);
}

// The line is the one on which the record starts, even when a quoted field before this cell runs
// over several lines.
TableError AtCell(const CsvRecord& row, std::size_t column, std::string message)
{
    return { row.line, static_cast<int>(column) + 1, std::move(message) };
}

// Everything is built in a local table and moved out at the end, so the caller's table is
// unchanged when an error is returned. Each step needs the one before: the delimiter is sought in
// decoded text, and the decimal separator in cells already split.
TableError ReadImportTable(std::string_view bytes, EncodingChoice encoding,
    std::optional<char> delimiter, std::optional<bool> decimalComma, ImportTable& table)
{
    ImportTable read;
    std::string text;
    if (TableError error = DecodeText(bytes, encoding, text, read.encoding); !error.Ok()) {
        return error;
    }
    read.delimiter = delimiter ? *delimiter : FindDelimiter(text);
    if (TableError error = SplitTable(text, read.delimiter, read.rows); !error.Ok()) {
        return error;
    }
    if (read.rows.empty()) {
        return { 0, 0,
            "la tabla está vacía: le falta la cabecera con los nombres de las columnas" };
    }
    // The names are copied into strings before the first record is dropped, because the fields are
    // views into the bytes which that drop erases.
    for (const std::string_view name : read.rows.front().fields) {
        read.header.emplace_back(TrimmedCell(name));
    }
    // From here rows[0] is the first row of data. The records keep the line numbers of the text,
    // so errors still point to the right place.
    read.rows.DropFirstRecord();
    if (decimalComma) {
        read.decimalComma = *decimalComma;
    } else if (read.delimiter != ',') {
        // With ';' as the delimiter, the cells "1,5" and "2" set commas alone, and the comma is
        // taken. One "3.5" anywhere sets points as well, and the separator stays a point. With ','
        // as the delimiter this is not tried.
        bool commas = false;
        bool points = false;
        for (const CsvRecord& row : read.rows) {
            for (const std::string_view field : row.fields) {
                const std::string_view cell = TrimmedCell(field);
                // Both tests are needed: Number also accepts "12", which says nothing about the
                // separator, and a name such as "Ruiz, A" holds a comma but is no number.
                commas = commas || (cell.find(',') != std::string_view::npos && Number(cell, ','));
                points = points || (cell.find('.') != std::string_view::npos && Number(cell, '.'));
            }
        }
        read.decimalComma = commas && !points;
    }
    table = std::move(read);
    return {};
}

std::vector<ColumnRole> DefaultRoles(const ImportTable& table)
{
    std::vector<ColumnRole> roles(table.header.size(), ColumnRole::Component);
    // ReadImportTable trimmed the header, so a first name made of blanks counts as empty too.
    if (!roles.empty() && table.header.front().empty()) {
        roles.front() = ColumnRole::Name;
    }
    return roles;
}

std::optional<std::size_t> FindColumn(const ImportTable& table, std::string_view nameOrNumber)
{
    const std::string_view wanted = TrimmedCell(nameOrNumber);
    // Names go before numbers: if the fifth column is headed "2", asking for "2" gives index 4,
    // not 1. When several columns share the name the first is returned, and ColumnsNamed tells
    // whether that happened.
    const auto named = std::find(table.header.begin(), table.header.end(), wanted);
    if (named != table.header.end()) {
        return static_cast<std::size_t>(named - table.header.begin());
    }
    const std::optional<int> number = ParseInt(wanted);
    if (number && *number >= 1 && static_cast<std::size_t>(*number) <= table.header.size()) {
        return static_cast<std::size_t>(*number - 1);
    }
    return std::nullopt;
}

// Counts headers only, so a column asked for by its number gives 0 unless some header reads the
// same.
std::size_t ColumnsNamed(const ImportTable& table, std::string_view name)
{
    return static_cast<std::size_t>(
        std::count(table.header.begin(), table.header.end(), TrimmedCell(name)));
}

// The result and value are read together: true with no value is a missing cell, false is text or a
// number out of range. Unlike ComponentCell it builds no message.
bool CellValue(std::string_view cell, bool decimalComma, std::optional<double>& value)
{
    const std::string_view text = TrimmedCell(cell);
    if (IsMissing(text)) {
        value.reset();
        return true;
    }
    value = Number(text, decimalComma ? ',' : '.');
    return value.has_value();
}

// This has to pass before the functions that index a row by a column of the header: in a short row
// such an index would reach the fields of the next record.
TableError CheckFieldCounts(const ImportTable& table)
{
    for (const CsvRecord& row : table.rows) {
        if (row.fields.size() != table.header.size()) {
            // Points at the first field missing or in excess: with a header of 4, a row of 3 gives
            // column 4 and a row of 6 gives column 5.
            return { row.line,
                static_cast<int>(std::min(row.fields.size(), table.header.size())) + 1,
                "la fila tiene " + std::to_string(row.fields.size()) + " campos y la cabecera "
                    + std::to_string(table.header.size()) };
        }
    }
    return {};
}

TableError CheckValues(const ImportTable& table, const std::vector<std::size_t>& components)
{
    std::optional<double> value;
    // Goes down one column before the next, so the error belongs to the first faulty column in the
    // order of components, which need not be the earliest line.
    for (const std::size_t column : components) {
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            if (TableError error = ComponentCell(table, r, column, value); !error.Ok()) {
                return error;
            }
        }
    }
    return {};
}

// The values follow the order of chosen, which holds indexes into table.rows, and then the order
// of components.
ComponentValues ValuesOf(const ImportTable& table, const std::vector<std::size_t>& components,
    const std::vector<int>& chosen)
{
    ComponentValues values(chosen.size(), std::vector<std::optional<double>>(components.size()));
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        for (std::size_t k = 0; k < components.size(); ++k) {
            // The error is dropped because CheckValues has already read these cells. Without that
            // check, a cell of text would be left here as if it were missing.
            static_cast<void>(ComponentCell(
                table, static_cast<std::size_t>(chosen[p]), components[k], values[p][k]));
        }
    }
    return values;
}

TableError ReadTypes(const ImportTable& table, std::optional<std::size_t> column,
    const ImportRecord* scalingFrom, bool newTypes, TypeColumn& types, std::string& unknown)
{
    // With no type column, every row keeps code 0 and the single type has an empty name.
    types.codes.assign(table.rows.size(), 0);
    if (!column) {
        types.values = { std::string() };
        return {};
    }
    const bool fixed = scalingFrom != nullptr && !scalingFrom->classes.empty();
    if (fixed) {
        for (const auto& [value, letter] : scalingFrom->classes) {
            // The letter is the index: C gives 2, so values grows to 3 and any letter not named in
            // between holds an empty string, which marks it as free.
            const auto code = static_cast<std::size_t>(letter - 'A');
            types.values.resize(std::max(types.values.size(), code + 1));
            types.values[code] = value;
        }
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string_view value = TrimmedCell(table.rows[r].fields[*column]);
        // An empty type has to be refused before the search, where it would match the empty string
        // of a free letter.
        if (value.empty()) {
            return AtCell(table.rows[r], *column,
                "falta el tipo del patrón en la columna " + ColumnName(table, *column));
        }
        auto known = std::find(types.values.begin(), types.values.end(), value);
        if (known == types.values.end()) {
            if (fixed && !newTypes) {
                unknown = value;
                return AtCell(table.rows[r], *column,
                    "el tipo " + ShownText(value) + " no está en el fichero de escala, que da "
                        + TypesShown(types.values));
            }
            // A new type takes the first gap before the list grows. With classes A and C, the
            // first new type becomes B and the next one D.
            known = std::find(types.values.begin(), types.values.end(), std::string());
            if (known == types.values.end()) {
                // The iterator is taken from emplace because growing the vector may move its
                // elements and leave older iterators invalid.
                known = types.values.emplace(types.values.end(), value);
            }
            *known = value;
        }
        types.codes[r] = static_cast<int>(known - types.values.begin());
    }
    // Counted after all the rows are read, so that the message can give the full number of types.
    // Names from the scaling file count even when no row uses them.
    if (types.values.size() > static_cast<std::size_t>(kImportTypes)) {
        return { 1, static_cast<int>(*column) + 1,
            "la columna de tipo " + ColumnName(table, *column) + " tiene "
                + std::to_string(types.values.size()) + " valores distintos y los patrones "
                + "admiten " + std::to_string(kImportTypes) + " tipos, de la A a la G" };
    }
    return {};
}

} // namespace nalvor
