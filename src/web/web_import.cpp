// SPDX-License-Identifier: GPL-3.0-or-later
// The page's import of a spreadsheet's table: the same module as nalvor-cli import, its texts
// handed back to the page, which loads them as it loads a chosen file and offers them to save.
#include "commands/fields/import_values.h"
#include "files/import/table_import.h"

#include <emscripten/bind.h>
#include <nlohmann/json.hpp>

namespace {

// Limits the preview alone: a table of 500 rows sends 10 of them, and its "rows" still says 500.
constexpr std::size_t kPreviewRows = 10;
// Indexed by the value of ColumnRole in both directions, from role to name in InspectTable and
// back in ImportTable, so the order here must stay that of the enumeration.
constexpr std::array<const char*, 4> kRoleNames { "component", "type", "name", "ignore" };

// A word that names no encoding, the empty one included, falls back to Automatic.
nalvor::EncodingChoice EncodingOf(const std::string& word)
{
    return nalvor::EncodingChoiceNamed(word).value_or(nalvor::EncodingChoice::Automatic);
}

// Only the comma, the semicolon and the tab are taken as a choice; with other texts the reader
// gets no separator and finds it itself.
std::optional<char> DelimiterOf(const std::string& name)
{
    if (name == "," || name == ";" || name == "\t") {
        return name.front();
    }
    return std::nullopt;
}

// True for a decimal comma, false for a point, and no value when the choice is left to the reader.
// The three results differ, so a caller must not read a missing value as false.
std::optional<bool> DecimalOf(const std::string& name)
{
    if (name == "," || name == ".") {
        return name == ",";
    }
    return std::nullopt;
}

nlohmann::json ErrorJson(const nalvor::TableError& error)
{
    return { { "line", error.line }, { "column", error.column }, { "message", error.message } };
}

// The table's bytes read and split as the page's choices say, or found; its encoding, header,
// first rows and default roles, and the separator to try when it reads as one column.
std::string InspectTable(const std::string& bytes, const std::string& encoding,
    const std::string& delimiter, const std::string& decimal)
{
    nalvor::ImportTable table;
    const nalvor::TableError error = nalvor::ReadImportTable(
        bytes, EncodingOf(encoding), DelimiterOf(delimiter), DecimalOf(decimal), table);
    if (!error.Ok()) {
        // On failure "error" is the only key; on success it is null and the rest are there, so the
        // page has to test it before reading others.
        return nlohmann::json { { "error", ErrorJson(error) } }.dump();
    }
    nlohmann::json preview = nlohmann::json::array();
    for (std::size_t r = 0; r < std::min(table.rows.size(), kPreviewRows); ++r) {
        preview.push_back(table.rows[r].fields.Strings());
    }
    nlohmann::json roles = nlohmann::json::array();
    for (const nalvor::ColumnRole role : nalvor::DefaultRoles(table)) {
        roles.push_back(kRoleNames[static_cast<std::size_t>(role)]);
    }
    return nlohmann::json {
        { "error", nullptr }, { "encoding", nalvor::EncodingShown(table.encoding) },
        { "delimiter", std::string(1, table.delimiter) },
        { "decimal", table.decimalComma ? "," : "." }, { "header", table.header },
        { "preview", preview }, { "rows", table.rows.size() }, { "roles", roles },
        { "hint", nalvor::OneColumnHint(bytes, table) }
    }.dump();
}

// The pattern, label and scaling texts for the choices, or the first error.
std::string ImportTable(const std::string& bytes, const std::string& choicesJson)
{
    // With exceptions off, bad JSON comes back as a discarded value. An array or a number parses
    // well but is refused too, since value() below throws on anything but an object.
    const nlohmann::json choices = nlohmann::json::parse(choicesJson, nullptr, false);
    if (choices.is_discarded() || !choices.is_object()) {
        return nlohmann::json {
            { "error", { { "line", 0 }, { "column", 0 }, { "message", "elecciones no válidas" } } }
        }.dump();
    }
    // Nothing is kept from InspectTable: the bytes are read again, with the separators and
    // encoding of these choices. The roles are matched by column position, so they fit only if the
    // table splits into the same columns as in the preview.
    nalvor::ImportTable table;
    nalvor::TableError error = nalvor::ReadImportTable(bytes,
        EncodingOf(choices.value("encoding", "")), DelimiterOf(choices.value("delimiter", "")),
        DecimalOf(choices.value("decimal", "")), table);
    if (!error.Ok()) {
        return nlohmann::json { { "error", ErrorJson(error) } }.dump();
    }
    nalvor::ImportRequest request;
    // The defaults stand wherever the page gives no known role. With four columns and the roles
    // "name" and "other", column 0 takes index 2 of kRoleNames, column 1 matches nothing, and
    // columns 1 to 3 keep their defaults. Roles beyond the last column are ignored.
    request.roles = nalvor::DefaultRoles(table);
    const nlohmann::json roles = choices.value("roles", nlohmann::json::array());
    for (std::size_t c = 0; c < request.roles.size() && c < roles.size(); ++c) {
        for (std::size_t r = 0; r < kRoleNames.size(); ++r) {
            if (roles[c] == kRoleNames[r]) {
                request.roles[c] = static_cast<nalvor::ColumnRole>(r);
            }
        }
    }
    request.table = choices.value("table", "tabla");
    request.method = nalvor::ScalingMethodNamed(choices.value("scale", "range"))
                         .value_or(nalvor::ScalingMethod::Range);
    const std::string kind = choices.value("limit", "none");
    const int count = choices.value("count", 0);
    const int seed = choices.value("seed", 1);
    // Any other kind, "none" among them, leaves the limit as the request was built with. The first
    // rows need no chance, so their seed is a fixed 1 and the page's is not used.
    if (kind == "first") {
        request.limit = { nalvor::RowLimit::Kind::First, count, 1 };
    } else if (kind == "sample") {
        // Clamped before the cast, as a negative seed would otherwise wrap to a huge unsigned one:
        // -5 becomes 0 and 70000 becomes 65535.
        request.limit = { nalvor::RowLimit::Kind::Sample, count,
            static_cast<std::uint32_t>(std::clamp(seed, 0, 65535)) };
    }
    const nalvor::ImportResult result = nalvor::ImportRows(table, request);
    if (!result.error.Ok()) {
        // A copy, because the result is const and the advice for the page is added to its message;
        // the line and column stay those of the error.
        nalvor::TableError refusal = result.error;
        if (nalvor::AllRowsAreTooMany(table, request.limit)) {
            refusal.message += ": elija en «Filas» las primeras o una muestra al azar";
        }
        // The page's separators have the window's names.
        if (const std::string hint = nalvor::OneColumnHint(bytes, table); !hint.empty()) {
            // Added after the advice on rows, so a refusal may carry both.
            refusal.message += ". " + hint;
        }
        return nlohmann::json { { "error", ErrorJson(refusal) } }.dump();
    }
    const nalvor::ImportSummary& summary = result.summary;
    nlohmann::json types = nlohmann::json::array();
    for (const nalvor::TypeCount& type : summary.types) {
        types.push_back({ { "value", type.value }, { "count", type.count } });
    }
    // The three texts go back whole in one answer, next to the counts; the row counts are separate
    // because a limit can make fewer rows written than read.
    return nlohmann::json {
        { "error", nullptr }, { "patterns", result.patternText }, { "labels", result.labelText },
        { "scaling", result.scalingText }, { "rowsRead", summary.rowsRead },
        { "rowsWritten", summary.rowsWritten }, { "components", summary.components },
        { "missingCells", summary.missingCells }, { "types", types }
    }.dump();
}

} // namespace

EMSCRIPTEN_BINDINGS(nalvor_import)
{
    // The quoted names are the ones JavaScript calls, so renaming a C++ function is free but
    // changing a string breaks its callers. Both functions take and return plain strings, with the
    // structure carried as JSON.
    emscripten::function("inspectTable", &InspectTable);
    emscripten::function("importTable", &ImportTable);
}
