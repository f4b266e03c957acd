// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/import_summary.h"

#include "core/pattern_types.h"
#include "core/utf8_text.h"
#include "files/import/save.h"
#include "files/import/table_import.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace nalvor {

namespace {

// Reports a finished import in one of two forms, Spanish lines for a person or an indented JSON
// document for a program, both built from the same table, result and file names. The helpers turn
// the delimiter, the scaling methods and lists of names into text, and the two writers lay them
// out on the given stream. The text form goes out piece by piece, while the JSON is assembled
// whole in memory and checked for UTF-8 before its first byte is written. A caller of the JSON
// writer therefore has to look at its result: false means that the stream was left untouched.
std::string DelimiterName(char delimiter)
{
    switch (delimiter) {
    case ';':
        return "punto y coma";
    case '\t':
        return "tabulador";
    default:
        return "coma";
    }
}

// A tab becomes the word "tab", which can be seen in the document; any other delimiter is its own
// one-character text, so ';' gives ";".
std::string DelimiterJson(char delimiter)
{
    return delimiter == '\t' ? std::string("tab") : std::string(1, delimiter);
}

// JSON carries UTF-8 alone; nlohmann aborts on any other bytes.
bool AllUtf8(const nlohmann::json& json)
{
    if (json.is_string()) {
        return !FirstNonUtf8(json.get_ref<const std::string&>());
    }
    // Numbers, booleans and null hold no text, so they pass at once.
    if (!json.is_structured()) {
        return true;
    }
    // On an array items() gives the index as the key, such as "0", so one loop serves arrays and
    // objects. The first bad key or text ends the walk.
    for (const auto& [key, value] : json.items()) {
        if (FirstNonUtf8(key) || !AllUtf8(value)) {
            return false;
        }
    }
    return true;
}

// The method, or the methods one per component when they differ.
std::string ScalingShown(const std::vector<ComponentScaling>& scalings)
{
    std::string shown;
    bool same = true;
    // front() is reached only inside the loop, where there is at least one element.
    for (const ComponentScaling& scaling : scalings) {
        same = same && scaling.method == scalings.front().method;
    }
    // same is still true for an empty list, so emptiness is asked again before front() is used.
    // Three components that share a method give its name once.
    if (scalings.empty() || same) {
        return scalings.empty() ? std::string()
                                : std::string(ScalingMethodName(scalings.front().method));
    }
    // Here the methods differ, so each goes with its component: a scaled by M and b by N give "a
    // M, b N".
    for (const ComponentScaling& scaling : scalings) {
        shown += (shown.empty() ? "" : ", ") + scaling.name + " "
            + std::string(ScalingMethodName(scaling.method));
    }
    return shown;
}

// An empty result marks the first name, which takes no separator: a and b give "a, b", and no
// names give an empty text.
std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

} // namespace

void WriteImportSummary(const ImportTable& table, const ImportResult& result,
    const ImportFiles& files, std::ostream& out)
{
    const ImportSummary& summary = result.summary;
    out << "Codificación: " << EncodingShown(table.encoding) << '\n';
    out << "Separador: " << DelimiterName(table.delimiter) << "; decimales con "
        << (table.decimalComma ? "coma" : "punto") << '\n';
    out << "Filas: " << summary.rowsRead << " leídas, " << summary.rowsWritten
        << " grabadas como patrones\n";
    out << "Componentes: " << summary.components.size() << " (patrones de " << summary.shape.cols
        << " x " << summary.shape.rows << "): " << Joined(summary.components) << '\n';
    out << "Tipos";
    if (!summary.typeColumn.empty()) {
        out << " (columna «" << summary.typeColumn << "»)";
    }
    out << ":";
    // The index in types is the type's code, from which TypeLetter gets the letter. The value goes
    // between letter and count only where there is one, so an empty value leaves no double space.
    for (std::size_t code = 0; code < summary.types.size(); ++code) {
        out << (code == 0 ? " " : ", ") << TypeLetter(static_cast<int>(code));
        if (!summary.types[code].value.empty()) {
            out << " " << summary.types[code].value;
        }
        out << " " << summary.types[code].count;
    }
    out << '\n';
    out << "Celdas que faltan: " << summary.missingCells << '\n';
    out << "Escala: " << ScalingShown(result.record.scalings) << '\n';
    out << "Grabados: " << files.patterns;
    // The label file is listed only when the import has names. A name column with no heading is
    // given by its number, without the quotes that mark a heading.
    if (summary.names) {
        out << ", " << files.labels << " (nombres de la columna ";
        if (summary.nameColumn.empty()) {
            out << summary.nameColumnNumber << ")";
        } else {
            out << "«" << summary.nameColumn << "»)";
        }
    }
    out << ", " << files.scaling << '\n';
    // The same test fills the "removed" list of the JSON, so both forms tell of the same removal.
    if (RemovesStaleLabels(result, files)) {
        out << "Borrado: " << files.labels << " (de una importación anterior; estas filas no "
            << "tienen nombres)\n";
    }
}

bool WriteImportJson(const ImportTable& table, const ImportResult& result, const ImportFiles& files,
    std::ostream& out)
{
    const ImportSummary& summary = result.summary;
    nlohmann::json types = nlohmann::json::array();
    for (std::size_t code = 0; code < summary.types.size(); ++code) {
        // The value is null when the table has no type column, which keeps that case apart from an
        // empty value found in one.
        types.push_back(
            { { "type", std::string(1, TypeLetter(static_cast<int>(code))) }, { "code", code },
                { "value",
                    summary.typeColumn.empty() ? nlohmann::json(nullptr)
                                               : nlohmann::json(summary.types[code].value) },
                { "count", summary.types[code].count } });
    }
    nlohmann::json components = nlohmann::json::array();
    // The components come from the scaling records and not from summary.components, because each
    // entry also needs the offset and the divisor.
    for (const ComponentScaling& scaling : result.record.scalings) {
        components.push_back(
            { { "name", scaling.name }, { "scale", std::string(ScalingMethodName(scaling.method)) },
                { "offset", scaling.offset }, { "divisor", scaling.divisor } });
    }
    // Null says that a column or file is absent, where an empty text could pass for a name.
    const auto orNull = [](bool present, const std::string& text) {
        return present ? nlohmann::json(text) : nlohmann::json(nullptr);
    };
    // nlohmann takes a braced list of pairs that begin with a text as an object, which is how the
    // nested members are formed. The "removed" list is built with json::array so that it stays an
    // array with one name or with none.
    const nlohmann::json document {
        { "encoding", EncodingWord(table.encoding) },
        { "delimiter", DelimiterJson(table.delimiter) },
        { "decimal", table.decimalComma ? "," : "." },
        { "rowsRead", summary.rowsRead },
        { "rowsWritten", summary.rowsWritten },
        { "components", components },
        { "shape", { { "cols", summary.shape.cols }, { "rows", summary.shape.rows } } },
        { "typeColumn", orNull(!summary.typeColumn.empty(), summary.typeColumn) },
        { "types", types },
        { "nameColumn", orNull(summary.names, summary.nameColumn) },
        { "missingCells", summary.missingCells },
        { "files",
            { { "patterns", files.patterns }, { "labels", orNull(summary.names, files.labels) },
                { "scaling", files.scaling },
                { "removed",
                    RemovesStaleLabels(result, files) ? nlohmann::json::array({ files.labels })
                                                      : nlohmann::json::array() } } },
    };
    // The finished document is walked, not just the file names, so headings, component names and
    // type values taken from the table are covered too.
    if (!AllUtf8(document)) {
        return false;
    }
    out << document.dump(2) << '\n';
    return true;
}

} // namespace nalvor
