// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/table_import.h"

#include "core/limits.h"
#include "files/import/scaling.h"
#include "files/import/texts.h"

namespace nalvor {

namespace {

// Turns a parsed table and the roles given to its columns into the texts of an import: patterns,
// labels and scaling record. ImportRows sorts the columns by role, checks the cells, reads the
// types, chooses the rows, scales their values and then writes the texts, stopping at the first
// error, which it returns in the result. Two indexes run through it: type codes go by table row,
// while values and written cells go by position among the chosen rows. The chosen list links the
// two.
constexpr int kMaxComponents = kMaxInputCols * kMaxInputRows;

// The one column with the role, if any; an error when there are more.
TableError OnlyColumn(const std::vector<ColumnRole>& roles, ColumnRole role, std::string_view what,
    std::optional<std::size_t>& column)
{
    for (std::size_t c = 0; c < roles.size(); ++c) {
        if (roles[c] != role) {
            continue;
        }
        // The column doubles as the mark that one was found, so it must come in empty; the error
        // points at the second column with the role.
        if (column) {
            return { 1, static_cast<int>(c) + 1,
                "solo una columna puede dar " + std::string(what) + " de los patrones" };
        }
        column = c;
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
    // The values are listed in the order of their codes, so a code is also an index into the
    // summary's types. A value that no chosen row has stays listed with count 0.
    for (const std::string& value : types.values) {
        summary.types.push_back({ value, 0 });
    }
    for (const int r : chosen) {
        ++summary.types[static_cast<std::size_t>(types.codes[static_cast<std::size_t>(r)])].count;
    }
    return summary;
}

} // namespace

PatternShape ShapeFor(int components)
{
    if (components <= kMaxInputCols) {
        return { components, 1 };
    }
    // Both divisions round up. If kMaxInputCols were 10, 23 components would need (23 + 9) / 10 =
    // 3 rows of (23 + 2) / 3 = 8 columns: 24 cells, one of them padding. Taking the fewest rows
    // first keeps the columns within the limit.
    const int rows = (components + kMaxInputCols - 1) / kMaxInputCols;
    return { (components + rows - 1) / rows, rows };
}

ImportResult ImportRows(const ImportTable& table, const ImportRequest& request)
{
    ImportResult result;
    const std::size_t columns = table.header.size();
    // The roles are matched to columns by position, so the counts must agree before a role is used
    // as an index into the header.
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
        // Points at the first component column beyond the limit, not at the last one that fits.
        result.error = { 1, static_cast<int>(components[kMaxComponents]) + 1,
            "hay " + std::to_string(components.size())
                + " columnas de componentes y un patrón admite " + std::to_string(kMaxComponents)
                + "; ignore las que sobran" };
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
        // Types are read for the table before rows are chosen, because a sample needs the code of
        // each row to share out its places.
        result.error =
            ReadTypes(table, typeColumn, request.scalingFrom ? &*request.scalingFrom : nullptr,
                request.newTypes, types, result.unknownType);
    }
    if (result.error.Ok()) {
        result.error =
            ChooseRows(static_cast<int>(table.rows.size()), request.limit, types.codes, chosen);
    }
    if (!result.error.Ok()) {
        return result;
    }
    // Only the chosen rows' values are taken, so a scaling measured below describes the rows
    // written and not the whole table.
    const ComponentValues values = ValuesOf(table, components, chosen);
    result.error =
        ScalingsFor(table, request.scalingFrom ? &request.scalingFrom->scalings : nullptr,
            request.method, components, values, scalings);
    if (!result.error.Ok()) {
        return result;
    }
    // Comes before the scaling because its shape gives the number of cells per pattern, and its
    // missingCells is the counter that ScaleCells raises.
    result.summary = SummaryOf(table, components, typeColumn, types, chosen);
    WrittenCells written;
    result.error = ScaleCells(table, components, values, chosen, scalings,
        static_cast<std::size_t>(result.summary.shape.cols)
            * static_cast<std::size_t>(result.summary.shape.rows),
        result.summary.missingCells, written);
    std::vector<int> codes;
    codes.reserve(chosen.size());
    // Brings the codes from table-row order to pattern order, to match the written cells.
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
            // The pattern text was already complete; it is dropped so that a failed import leaves
            // no text to save.
            result.patternText.clear();
            result.labelText.clear();
            return result;
        }
        result.summary.nameColumn = table.header[*nameColumn];
    }
    // Depends on the label text and not on the column: a name column that yields no text counts as
    // no names, and its number stays 0.
    result.summary.names = !result.labelText.empty();
    result.summary.nameColumnNumber =
        result.summary.names && nameColumn ? static_cast<int>(*nameColumn) + 1 : 0;
    // Built last, when the summary is final; the scalings are moved into it and must not be used
    // afterwards.
    result.record =
        RecordOf(table, request, result.summary, typeColumn, types, std::move(scalings));
    result.scalingText = ImportRecordText(result.record);
    return result;
}

} // namespace nalvor
