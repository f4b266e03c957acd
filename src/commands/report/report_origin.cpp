// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/report/report_origin.h"

#include "core/simulator.h"
#include "files/import/table_import.h"
#include "files/import/text_encoding.h"

#include <algorithm>

namespace nalvor {

namespace {

// "Notas (ignorada)": each column in the table's order with the part it plays; a column whose
// header is empty, as R and pandas write the names' column, by its place.
std::string ColumnsText(const ImportRecord& record)
{
    // Builds one list separated by commas. If the first column has an empty header and is ignored,
    // its entry is "columna 1 (ignorada)"; any other role is written as the record has it.
    std::string text;
    for (std::size_t c = 0; c < record.columns.size(); ++c) {
        const auto& [name, role] = record.columns[c];
        const std::string part = role == kRoleIgnore ? "ignorada" : role;
        text += (text.empty() ? "" : ", ")
            + (name.empty() ? "columna " + std::to_string(c + 1) : name) + " (" + part + ")";
    }
    return text;
}

// The encoding as the import's summary names it, from its word in the scaling file.
std::string EncodingText(const std::string& word)
{
    // Looks for the encoding whose word is the recorded one. A word that matches none of the five
    // is returned as it is, so the report still shows what the file said.
    for (const TextEncoding encoding : { TextEncoding::Utf8, TextEncoding::Utf8WithMark,
             TextEncoding::Utf16Le, TextEncoding::Utf16Be, TextEncoding::Windows1252 }) {
        if (EncodingWord(encoding) == word) {
            return std::string(EncodingShown(encoding));
        }
    }
    return word;
}

std::string MethodText(ScalingMethod method)
{
    switch (method) {
    case ScalingMethod::Range:
        return "de 0 a 1 (range)";
    case ScalingMethod::ZScore:
        return "media 0 y desviación típica 1 (zscore)";
    case ScalingMethod::None:
        return "sin escalar (none)";
    }
    // Reached only by a value outside the three methods.
    return {};
}

// One method for every component, or each component with its own.
std::string ScalingText(const ImportRecord& record)
{
    const std::vector<ComponentScaling>& scalings = record.scalings;
    // Needs at least one scaling in the record, as front() on an empty vector is undefined.
    const ScalingMethod first = scalings.front().method;
    // When every component agrees with the first, one phrase covers them all; otherwise each is
    // listed with its name and method.
    if (std::all_of(scalings.begin(), scalings.end(),
            [first](const ComponentScaling& s) { return s.method == first; })) {
        return MethodText(first) + " en cada componente";
    }
    std::string text;
    for (const ComponentScaling& scaling : scalings) {
        text += (text.empty() ? "" : ", ") + scaling.name + " " + MethodText(scaling.method);
    }
    return text;
}

std::string PaddingText(const ImportRecord& record)
{
    // The scalings cover the table's real components, and the shape is worked out from their
    // number alone; the padding is counted apart.
    const int real = static_cast<int>(record.scalings.size());
    const PatternShape shape = ShapeFor(real);
    return std::to_string(record.padding)
        + (record.padding == 1 ? " componente añadido" : " componentes añadidos")
        + " tras los de la tabla solo para completar la forma de " + std::to_string(shape.cols)
        + " x " + std::to_string(shape.rows) + " (relleno, no son datos)";
}

} // namespace

// The import record is looked up beside the pattern file in memory, not the file last chosen, and
// with the shape of those same patterns. Without patterns there is nothing to look up.
std::optional<ImportRecord> ImportRecordOfPatterns(const Simulator& sim)
{
    const SimulatorState& state = sim.state;
    if (state.patternsLoaded == 0) {
        return std::nullopt;
    }
    const InputShape shape =
        state.inMemory.patternShape.value_or(InputShape { state.inputCols, state.inputRows });
    return ImportRecordBeside(state.inMemory.patternFile, shape.cols, shape.rows);
}

// The result may be empty, and callers can append it without a test. The table and its encoding
// come first, and the padding and the classes appear only if the record has them.
std::vector<ReportFact> OriginFacts(const std::optional<ImportRecord>& found)
{
    std::vector<ReportFact> facts;
    // An old scaling file names the components alone.
    if (!found || found->table.empty()) {
        return facts;
    }
    const ImportRecord& record = *found;
    // The encoding is left out, brackets included, when the record does not give one.
    facts.push_back({ "Tabla de origen",
        record.encoding.empty()
            ? record.table
            : record.table + " (codificación " + EncodingText(record.encoding) + ")" });
    facts.push_back({ "Filas de la tabla", record.rows });
    facts.push_back({ "Columnas", ColumnsText(record) });
    facts.push_back({ "Escala", ScalingText(record) });
    if (record.padding > 0) {
        facts.push_back({ "Relleno", PaddingText(record) });
    }
    if (!record.classes.empty()) {
        std::string legend;
        for (const std::string& line : ClassLegend(record)) {
            legend += (legend.empty() ? "" : ", ") + line;
        }
        facts.push_back({ "Tipos", legend });
    }
    return facts;
}

std::vector<std::string> ClassLegend(const ImportRecord& record)
{
    // A copy, because the record is constant and its own order must stay.
    std::vector<std::pair<std::string, char>> classes = record.classes;
    // Sorted by letter, with classes of the same letter kept in the record's order. Classes
    // recorded as (alto, B) and (bajo, A) give "TIPO A = bajo" and then "TIPO B = alto".
    std::stable_sort(classes.begin(), classes.end(),
        [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> lines;
    lines.reserve(classes.size());
    for (const auto& [value, letter] : classes) {
        lines.push_back(std::string("TIPO ") + letter + " = " + value);
    }
    return lines;
}

} // namespace nalvor
