// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/table_import.h"

#include "core/float_chars.h"
#include "core/limits.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/shown_text.h"
#include "files/import/rows.h"
#include "files/line_reader.h"
#include "files/pattern_stream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace nalvor {

namespace {

// The displays know colours and legends for the types A to G.
constexpr int kImportTypes = 7;
constexpr int kMaxComponents = kMaxInputCols * kMaxInputRows;
// Powers of ten are easy to read in the file; a marker ten times the threshold clears it.
constexpr float kMarkerStep = 10.0F;

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameLetters(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size()
        && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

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
    bool digits = false;
    bool separated = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits = true;
        } else if (text[at] == separator && !separated) {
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
    std::string plain(text.substr(!text.empty() && text.front() == '+' ? 1 : 0));
    std::replace(plain.begin(), plain.end(), separator, '.');
    double value = 0;
    const auto [end, error] = FloatFromChars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string ColumnName(const ImportTable& table, std::size_t column)
{
    return table.header[column].empty() ? "número " + std::to_string(column + 1)
                                        : ShownText(table.header[column]);
}

TableError AtCell(const CsvRecord& row, std::size_t column, std::string message)
{
    return { row.line, static_cast<int>(column) + 1, std::move(message) };
}

// The one column with the role, if any; an error when there are more.
TableError OnlyColumn(const std::vector<ColumnRole>& roles, ColumnRole role, std::string_view what,
    std::optional<std::size_t>& column)
{
    for (std::size_t c = 0; c < roles.size(); ++c) {
        if (roles[c] != role) {
            continue;
        }
        if (column) {
            return { 1, static_cast<int>(c) + 1,
                "solo una columna puede dar " + std::string(what) + " de los patrones" };
        }
        column = c;
    }
    return {};
}

struct TypeColumn
{
    std::vector<int> codes; // per row
    std::vector<std::string> values; // by code
};

// "A Barolo, B Grignolino"
std::string TypesShown(const std::vector<std::string>& values)
{
    std::string shown;
    for (std::size_t code = 0; code < values.size(); ++code) {
        if (!values[code].empty()) {
            shown += (shown.empty() ? "" : ", ")
                + std::string(1, TypeLetter(static_cast<int>(code))) + " " + values[code];
        }
    }
    return shown;
}

// Each row's type code: the letter of the scaling file's class, or else the first letter that
// no type has yet.
TableError ReadTypes(const ImportTable& table, std::optional<std::size_t> column,
    const ImportRequest& request, TypeColumn& types, std::string& unknown)
{
    types.codes.assign(table.rows.size(), 0);
    if (!column) {
        types.values = { std::string() };
        return {};
    }
    const bool fixed = request.scalingFrom && !request.scalingFrom->classes.empty();
    if (fixed) {
        for (const auto& [value, letter] : request.scalingFrom->classes) {
            const auto code = static_cast<std::size_t>(letter - 'A');
            types.values.resize(std::max(types.values.size(), code + 1));
            types.values[code] = value;
        }
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string_view value = Trimmed(table.rows[r].fields[*column]);
        if (value.empty()) {
            return AtCell(table.rows[r], *column,
                "falta el tipo del patrón en la columna " + ColumnName(table, *column));
        }
        auto known = std::find(types.values.begin(), types.values.end(), value);
        if (known == types.values.end()) {
            if (fixed && !request.newTypes) {
                unknown = value;
                return AtCell(table.rows[r], *column,
                    "el tipo " + ShownText(value) + " no está en el fichero de escala, que da "
                        + TypesShown(types.values));
            }
            known = std::find(types.values.begin(), types.values.end(), std::string());
            if (known == types.values.end()) {
                known = types.values.emplace(types.values.end(), value);
            }
            *known = value;
        }
        types.codes[r] = static_cast<int>(known - types.values.begin());
    }
    if (types.values.size() > static_cast<std::size_t>(kImportTypes)) {
        return { 1, static_cast<int>(*column) + 1,
            "la columna de tipo " + ColumnName(table, *column) + " tiene "
                + std::to_string(types.values.size()) + " valores distintos y los patrones "
                + "admiten " + std::to_string(kImportTypes) + " tipos, de la A a la G" };
    }
    return {};
}

TableError ChooseRows(const ImportTable& table, const RowLimit& limit,
    const std::vector<int>& types, std::vector<int>& chosen)
{
    const int rows = static_cast<int>(table.rows.size());
    if (limit.kind != RowLimit::Kind::None && (limit.count < 1 || limit.count > kMaxPatterns)) {
        return { 0, 0,
            "el número de filas que se toman ha de estar entre 1 y "
                + std::to_string(kMaxPatterns) };
    }
    switch (limit.kind) {
    case RowLimit::Kind::None:
        if (rows > kMaxPatterns) {
            return { 0, 0,
                "la tabla tiene " + std::to_string(rows) + " filas y un fichero de patrones admite "
                    + std::to_string(kMaxPatterns) };
        }
        chosen.resize(static_cast<std::size_t>(rows));
        std::iota(chosen.begin(), chosen.end(), 0);
        return {};
    case RowLimit::Kind::First:
        chosen.resize(static_cast<std::size_t>(std::min(rows, limit.count)));
        std::iota(chosen.begin(), chosen.end(), 0);
        return {};
    case RowLimit::Kind::Sample:
        chosen = SampleRows(types, limit.count, limit.seed);
        return {};
    }
    return {};
}

using Values = std::vector<std::vector<std::optional<double>>>; // per chosen row, per component

// A component's cell: its value, or nothing when it is missing; an error when it is no number.
TableError ComponentCell(
    const ImportTable& table, std::size_t r, std::size_t column, std::optional<double>& value)
{
    const char separator = table.decimalComma ? ',' : '.';
    const std::string_view cell = Trimmed(table.rows[r].fields[column]);
    value.reset();
    if (IsMissing(cell)) {
        return {};
    }
    value = Number(cell, separator);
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

// Every component's cell is a number or missing; an error names a column's first cell that is
// neither. Only the chosen rows' values are kept afterwards: a large table holds many more.
TableError CheckValues(const ImportTable& table, const std::vector<std::size_t>& components)
{
    std::optional<double> value;
    for (const std::size_t column : components) {
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            if (TableError error = ComponentCell(table, r, column, value); !error.Ok()) {
                return error;
            }
        }
    }
    return {};
}

// The chosen rows' values, whose cells CheckValues found sound.
Values ValuesOf(const ImportTable& table, const std::vector<std::size_t>& components,
    const std::vector<int>& chosen)
{
    Values values(chosen.size(), std::vector<std::optional<double>>(components.size()));
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        for (std::size_t k = 0; k < components.size(); ++k) {
            static_cast<void>(ComponentCell(
                table, static_cast<std::size_t>(chosen[p]), components[k], values[p][k]));
        }
    }
    return values;
}

TableError CheckFieldCounts(const ImportTable& table)
{
    for (const CsvRecord& row : table.rows) {
        if (row.fields.size() != table.header.size()) {
            return { row.line,
                static_cast<int>(std::min(row.fields.size(), table.header.size())) + 1,
                "la fila tiene " + std::to_string(row.fields.size()) + " campos y la cabecera "
                    + std::to_string(table.header.size()) };
        }
    }
    return {};
}

// The scaling file's components are the table's, in the same order; the first that is not.
TableError MatchGivenScalings(const ImportTable& table, const std::vector<ComponentScaling>& given,
    const std::vector<std::size_t>& components)
{
    for (std::size_t k = 0; k < std::max(given.size(), components.size()); ++k) {
        if (k < given.size() && k < components.size()
            && given[k].name == table.header[components[k]]) {
            continue;
        }
        return { 1, k < components.size() ? static_cast<int>(components[k]) + 1 : 0,
            "los componentes de la tabla no son los del fichero de escala: el componente "
                + std::to_string(k + 1) + " es "
                + (k < components.size() ? ColumnName(table, components[k])
                                         : std::string("ninguno"))
                + " en la tabla y "
                + (k < given.size() ? ShownText(given[k].name) : std::string("ninguno"))
                + " en la escala" };
    }
    return {};
}

TableError ScalingsFor(const ImportTable& table, const ImportRequest& request,
    const std::vector<std::size_t>& components, const Values& values,
    std::vector<ComponentScaling>& scalings)
{
    if (request.scalingFrom) {
        const std::vector<ComponentScaling>& given = request.scalingFrom->scalings;
        if (TableError error = MatchGivenScalings(table, given, components); !error.Ok()) {
            return error;
        }
        scalings = given;
        return {};
    }
    scalings.clear();
    for (std::size_t k = 0; k < components.size(); ++k) {
        std::vector<double> present;
        for (const auto& row : values) {
            if (const std::optional<double>& value = row[k]) {
                present.push_back(*value);
            }
        }
        scalings.push_back(ScalingOf(table.header[components[k]], request.method, present));
        // Values at the ends of the doubles' range can leave no room for their spread.
        if (!std::isfinite(scalings.back().offset) || !std::isfinite(scalings.back().divisor)) {
            return { 1, static_cast<int>(components[k]) + 1,
                "los valores de la columna " + ColumnName(table, components[k])
                    + " son tan grandes que su escala "
                    + std::string(ScalingMethodName(request.method))
                    + " no cabe en los reales; escálelos antes o use otra escala" };
        }
    }
    return {};
}

// The smallest power of ten above every present value, as the file's missing threshold.
std::optional<float> ThresholdAbove(float largest)
{
    float threshold = 1.0F;
    while (!(threshold > largest)) {
        threshold *= kMarkerStep;
        if (!std::isfinite(threshold * kMarkerStep)) {
            return std::nullopt;
        }
    }
    return threshold;
}

std::string CleanName(std::string_view cell)
{
    std::string name(Trimmed(cell));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return name;
}

using WrittenCells = std::vector<std::vector<std::optional<float>>>; // per pattern, per value

// The chosen rows' scaled values as the floats to write, padded to the pattern shape; counts
// the missing cells.
TableError ScaleCells(const ImportTable& table, const std::vector<std::size_t>& components,
    const Values& values, const std::vector<int>& chosen,
    const std::vector<ComponentScaling>& scalings, ImportSummary& summary, WrittenCells& written)
{
    const auto cells =
        static_cast<std::size_t>(summary.shape.cols) * static_cast<std::size_t>(summary.shape.rows);
    written.assign(chosen.size(), std::vector<std::optional<float>>(cells));
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        const auto r = static_cast<std::size_t>(chosen[p]);
        for (std::size_t k = 0; k < components.size(); ++k) {
            const std::optional<double>& cell = values[p][k];
            if (!cell) {
                ++summary.missingCells;
                continue;
            }
            const double scaled = scalings[k].Scaled(*cell);
            if (!(std::fabs(scaled) <= std::numeric_limits<float>::max())) {
                return AtCell(table.rows[r], components[k],
                    "el valor escalado " + ShortestText(scaled)
                        + " no cabe en un componente de patrón");
            }
            written[p][k] = static_cast<float>(scaled);
        }
    }
    return {};
}

// The largest value written, or 0 when every one is missing.
float LargestWritten(const WrittenCells& written)
{
    std::optional<float> largest;
    for (const auto& pattern : written) {
        for (const std::optional<float>& value : pattern) {
            if (value && (!largest || *value > *largest)) {
                largest = value;
            }
        }
    }
    return largest.value_or(0.0F);
}

// The pattern file: header, records with their types, and the trailer when a value is missing.
TableError PatternText(const ImportSummary& summary, const WrittenCells& written,
    const std::vector<int>& codes, std::string& out)
{
    bool marked = false;
    for (const auto& pattern : written) {
        marked = marked
            || std::any_of(pattern.begin(), pattern.end(),
                [](const std::optional<float>& value) { return !value; });
    }
    std::optional<float> threshold;
    // Values above the threshold that a file without a trailer has would read back as missing.
    const bool large = LargestWritten(written) > kNoMissingThreshold;
    if (marked) {
        threshold = ThresholdAbove(LargestWritten(written));
        if (!threshold) {
            return { 0, 0,
                "los valores son tan grandes que no queda sitio para marcar los que faltan; "
                "escálelos" };
        }
    }
    AppendInteger(out, summary.shape.cols);
    out += ' ';
    AppendInteger(out, summary.shape.rows);
    out += ' ';
    AppendInteger(out, static_cast<long>(written.size()));
    out += '\n';
    const std::string marker = marked ? ShortestText(*threshold * kMarkerStep) : std::string();
    for (std::size_t p = 0; p < written.size(); ++p) {
        for (const std::optional<float>& value : written[p]) {
            out += value ? ShortestText(*value) : marker;
            out += ' ';
        }
        AppendInteger(out, codes[p]);
        out += '\n';
    }
    if (marked) {
        out += "1 " + ShortestText(*threshold) + '\n';
    } else if (large) {
        out += "1 " + ShortestText(std::numeric_limits<float>::max()) + '\n';
    }
    return {};
}

// "NUMBER<TAB>NAME" for every chosen row that has a name.
// "NUMBER<TAB>NAME" for every chosen row that has a name; an error for a name that the label
// file's reader would refuse.
TableError LabelText(const ImportTable& table, std::size_t nameColumn,
    const std::vector<int>& chosen, std::string& out)
{
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        const CsvRecord row = table.rows[static_cast<std::size_t>(chosen[p])];
        const std::string name = CleanName(row.fields[nameColumn]);
        if (name.empty()) {
            continue;
        }
        const std::string line = std::to_string(p + 1) + '\t' + name;
        if (WithoutControlBytes(name) != name) {
            return AtCell(row, nameColumn,
                "el nombre " + ShownText(name)
                    + " lleva un carácter de control, que un fichero de nombres no admite");
        }
        if (line.size() > kMaxLineLength) {
            return AtCell(row, nameColumn,
                "el nombre tiene " + std::to_string(name.size())
                    + " bytes y una línea de un fichero de nombres admite "
                    + std::to_string(kMaxLineLength));
        }
        out += line + '\n';
    }
    return {};
}

// What was found, for the chosen rows.
ImportSummary SummaryOf(const ImportTable& table, const std::vector<std::size_t>& components,
    std::optional<std::size_t> typeColumn, const TypeColumn& types, const std::vector<int>& chosen)
{
    ImportSummary summary;
    summary.rowsRead = static_cast<int>(table.rows.size());
    summary.rowsWritten = static_cast<int>(chosen.size());
    summary.shape = ShapeFor(static_cast<int>(components.size()));
    for (const std::size_t column : components) {
        summary.components.push_back(table.header[column]);
    }
    summary.typeColumn = typeColumn ? table.header[*typeColumn] : std::string();
    for (const std::string& value : types.values) {
        summary.types.push_back({ value, 0 });
    }
    for (const int r : chosen) {
        ++summary.types[static_cast<std::size_t>(types.codes[static_cast<std::size_t>(r)])].count;
    }
    return summary;
}

std::string_view RoleWord(ColumnRole role)
{
    switch (role) {
    case ColumnRole::Component:
        return kRoleComponent;
    case ColumnRole::Type:
        return kRoleType;
    case ColumnRole::Name:
        return kRoleName;
    case ColumnRole::Ignore:
        return kRoleIgnore;
    }
    return kRoleIgnore;
}

// The rows taken, in the record's words: all of them however they were asked for.
std::string RowsText(const RowLimit& limit, int rowsRead, int rowsWritten)
{
    if (rowsWritten == rowsRead) {
        return AllRowsText();
    }
    return limit.kind == RowLimit::Kind::Sample ? SampleRowsText(rowsWritten, limit.seed)
                                                : FirstRowsText(rowsWritten);
}

ImportRecord RecordOf(const ImportTable& table, const ImportRequest& request,
    const ImportSummary& summary, std::optional<std::size_t> typeColumn, const TypeColumn& types,
    std::vector<ComponentScaling> scalings)
{
    ImportRecord record;
    if (typeColumn) {
        for (std::size_t code = 0; code < types.values.size(); ++code) {
            if (!types.values[code].empty()) {
                record.classes.emplace_back(types.values[code], TypeLetter(static_cast<int>(code)));
            }
        }
    }
    record.table = request.table;
    record.encoding = EncodingWord(table.encoding);
    record.rows = RowsText(request.limit, summary.rowsRead, summary.rowsWritten);
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        record.columns.emplace_back(table.header[c], RoleWord(request.roles[c]));
    }
    record.padding = summary.shape.cols * summary.shape.rows - static_cast<int>(scalings.size());
    record.scalings = std::move(scalings);
    return record;
}

} // namespace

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
    for (const std::string_view name : read.rows.front().fields) {
        read.header.emplace_back(Trimmed(name));
    }
    read.rows.DropFirstRecord();
    if (decimalComma) {
        read.decimalComma = *decimalComma;
    } else if (read.delimiter != ',') {
        bool commas = false;
        bool points = false;
        for (const CsvRecord& row : read.rows) {
            for (const std::string_view field : row.fields) {
                const std::string_view cell = Trimmed(field);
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
    if (!roles.empty() && table.header.front().empty()) {
        roles.front() = ColumnRole::Name;
    }
    return roles;
}

std::optional<std::size_t> FindColumn(const ImportTable& table, std::string_view nameOrNumber)
{
    const std::string_view wanted = Trimmed(nameOrNumber);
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

std::size_t ColumnsNamed(const ImportTable& table, std::string_view name)
{
    return static_cast<std::size_t>(
        std::count(table.header.begin(), table.header.end(), Trimmed(name)));
}

bool CellValue(std::string_view cell, bool decimalComma, std::optional<double>& value)
{
    const std::string_view text = Trimmed(cell);
    if (IsMissing(text)) {
        value.reset();
        return true;
    }
    value = Number(text, decimalComma ? ',' : '.');
    return value.has_value();
}

PatternShape ShapeFor(int components)
{
    if (components <= kMaxInputCols) {
        return { components, 1 };
    }
    const int rows = (components + kMaxInputCols - 1) / kMaxInputCols;
    return { (components + rows - 1) / rows, rows };
}

ImportResult ImportRows(const ImportTable& table, const ImportRequest& request)
{
    ImportResult result;
    const std::size_t columns = table.header.size();
    if (request.roles.size() != columns) {
        result.error = { 1, 0,
            "se han dado " + std::to_string(request.roles.size()) + " papeles para una tabla de "
                + std::to_string(columns) + " columnas" };
        return result;
    }
    std::optional<std::size_t> typeColumn;
    std::optional<std::size_t> nameColumn;
    result.error = OnlyColumn(request.roles, ColumnRole::Type, "el tipo", typeColumn);
    if (result.error.Ok()) {
        result.error = OnlyColumn(request.roles, ColumnRole::Name, "el nombre", nameColumn);
    }
    if (!result.error.Ok()) {
        return result;
    }
    std::vector<std::size_t> components;
    for (std::size_t c = 0; c < columns; ++c) {
        if (request.roles[c] == ColumnRole::Component) {
            components.push_back(c);
        }
    }
    if (components.empty()) {
        result.error = { 1, 0, "ninguna columna es un componente de los patrones" };
        return result;
    }
    if (components.size() > static_cast<std::size_t>(kMaxComponents)) {
        result.error = { 1, static_cast<int>(components[kMaxComponents]) + 1,
            "hay " + std::to_string(components.size())
                + " columnas de componentes y un patrón admite " + std::to_string(kMaxComponents)
                + "; ignora las que sobran" };
        return result;
    }
    TypeColumn types;
    std::vector<int> chosen;
    std::vector<ComponentScaling> scalings;
    if (table.rows.empty()) {
        result.error = { 1, 0, "la tabla no tiene ninguna fila de datos bajo la cabecera" };
        return result;
    }
    result.error = CheckFieldCounts(table);
    if (result.error.Ok()) {
        result.error = CheckValues(table, components);
    }
    if (result.error.Ok()) {
        result.error = ReadTypes(table, typeColumn, request, types, result.unknownType);
    }
    if (result.error.Ok()) {
        result.error = ChooseRows(table, request.limit, types.codes, chosen);
    }
    if (!result.error.Ok()) {
        return result;
    }
    const Values values = ValuesOf(table, components, chosen);
    result.error = ScalingsFor(table, request, components, values, scalings);
    if (!result.error.Ok()) {
        return result;
    }
    result.summary = SummaryOf(table, components, typeColumn, types, chosen);
    WrittenCells written;
    result.error = ScaleCells(table, components, values, chosen, scalings, result.summary, written);
    std::vector<int> codes;
    codes.reserve(chosen.size());
    for (const int r : chosen) {
        codes.push_back(types.codes[static_cast<std::size_t>(r)]);
    }
    if (result.error.Ok()) {
        result.error = PatternText(result.summary, written, codes, result.patternText);
    }
    if (!result.error.Ok()) {
        result.patternText.clear();
        return result;
    }
    if (nameColumn) {
        result.error = LabelText(table, *nameColumn, chosen, result.labelText);
        if (!result.error.Ok()) {
            result.patternText.clear();
            result.labelText.clear();
            return result;
        }
        result.summary.nameColumn = table.header[*nameColumn];
    }
    result.summary.names = !result.labelText.empty();
    result.summary.nameColumnNumber =
        result.summary.names && nameColumn ? static_cast<int>(*nameColumn) + 1 : 0;
    result.record =
        RecordOf(table, request, result.summary, typeColumn, types, std::move(scalings));
    result.scalingText = ImportRecordText(result.record);
    return result;
}

} // namespace nalvor
