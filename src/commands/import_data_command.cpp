// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/commands.h"
#include "commands/fields/import_values.h"
#include "commands/shell/file_dialogs.h"
#include "commands/shell/parameter_dialogs.h"
#include "core/limits.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/import/save.h"
#include "files/label_file.h"
#include "files/system_reason.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>

namespace nalvor {

namespace {

// A table far larger than any pattern file is read no further.

std::string Located(const std::string& path, const TableError& error)
{
    std::string text = "«" + path + "»";
    // A line or column of 0 means that the error has no such position. The column is named only
    // along with a line, as in "«t.csv», línea 3, columna 2: ...".
    if (error.line > 0) {
        text += ", línea " + std::to_string(error.line);
        if (error.column > 0) {
            text += ", columna " + std::to_string(error.column);
        }
    }
    return text + ": " + error.message;
}

std::string PatternFileFor(const std::string& tablePath)
{
    std::filesystem::path path = PathFromUtf8(tablePath);
    // Only the last extension is replaced: "datos.v2.csv" gives "datos.v2.in". A name without one
    // gets ".in" added.
    path.replace_extension(".in");
    // u8string yields char8_t units, which do not convert to std::string directly, so the UTF-8
    // bytes are copied one by one.
    const std::u8string text = path.u8string();
    return { text.begin(), text.end() };
}

// Writes the files the dialog asks for; false, after saying why, while they cannot be written.
bool WriteImport(const ImportDialogValues& values, ShellUi& ui, ImportFiles& files)
{
    const ImportRequest request { values.roles, values.method, std::nullopt, values.limit,
        FileNameOf(values.tablePath) };
    const ImportResult result = ImportRows(values.table, request);
    if (!result.error.Ok()) {
        const std::string hint = OneColumnHint(values.text, values.table);
        // The message joins up to three parts: where the import failed and why, how to take fewer
        // rows if all were asked for and are too many, and the separator to try if the table reads
        // as one column.
        ui.ShowMessage(Located(values.tablePath, result.error)
            + (AllRowsAreTooMany(values.table, values.limit)
                    ? ": elija en «Filas que se importan» las primeras o una muestra al azar"
                    : "")
            + (hint.empty() ? "" : ". " + hint));
        return false;
    }
    // The names are filled in before the save, so after a failure they describe files that may not
    // exist. The caller uses them only once this function has returned true.
    files = ImportFilesFor(values.patternFile);
    DiskFileSink sink;
    if (const std::optional<ImportSaveFailure> failure = SaveImport(result, files, sink)) {
        ui.ShowMessage(WithSaveReason("No se puede grabar «" + failure->path + "»",
                           failure->systemError, failure->refusingFolder)
            + "; elija otro nombre o carpeta");
        return false;
    }
    // An empty labels name tells ImportDataCommand to leave labels out of the status line and not
    // to read any.
    if (result.labelText.empty()) {
        files.labels.clear();
    }
    return true;
}

} // namespace

std::optional<char> SuggestedDelimiter(std::string_view text, char readWith)
{
    // Without a line break, find gives npos and substr takes the whole text.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    std::optional<char> suggested;
    std::ptrdiff_t most = 0;
    for (const char delimiter : kImportDelimiters) {
        const std::ptrdiff_t count = std::count(firstLine.begin(), firstLine.end(), delimiter);
        // The strict comparison demands at least one occurrence and lets the earlier separator win
        // a tie. For "a;b;c" read with a comma, the semicolon is suggested with a count of 2;
        // "a;b,c" read with a tab suggests the comma.
        if (delimiter != readWith && count > most) {
            most = count;
            suggested = delimiter;
        }
    }
    return suggested;
}

std::optional<char> OneColumnDelimiter(std::string_view text, const ImportTable& table)
{
    return table.header.size() == 1 ? SuggestedDelimiter(text, table.delimiter) : std::nullopt;
}

std::string OneColumnHint(std::string_view text, const ImportTable& table)
{
    const std::optional<char> other = OneColumnDelimiter(text, table);
    if (!other) {
        return {};
    }
    // The two arrays run in parallel, so the index of ';', 1, selects "Punto y coma". The search
    // cannot fail, since the suggestion comes from this same array; a new separator needs an entry
    // in both.
    const auto* const at = std::find(kImportDelimiters.begin(), kImportDelimiters.end(), *other);
    return std::string(kOneColumnWords) + "el separador de campos «"
        + kImportDelimiterNames[static_cast<std::size_t>(at - kImportDelimiters.begin())] + "».";
}

bool AllRowsAreTooMany(const ImportTable& table, const RowLimit& limit)
{
    // A table of exactly kMaxPatterns rows still fits; one more row makes it too many.
    return limit.kind == RowLimit::Kind::None
        && table.rows.size() > static_cast<std::size_t>(kMaxPatterns);
}

ImportDialogValues FirstImportValues(std::string tablePath, std::string text, ImportTable table)
{
    ImportDialogValues values;
    // Must precede the move of tablePath, which leaves the string in an unspecified state.
    values.patternFile = PatternFileFor(tablePath);
    values.tablePath = std::move(tablePath);
    values.text = std::move(text);
    values.roles = DefaultRoles(table);
    if (table.rows.size() > static_cast<std::size_t>(kMaxPatterns)) {
        values.limit = { RowLimit::Kind::Sample, kMaxPatterns, 1 };
    }
    // Moved last, because the default roles and the row count above are read from it.
    values.table = std::move(table);
    return values;
}

void ImportDataCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    const std::optional<std::string> path = ui.ChooseFile(kImportTableDialog);
    if (!path) {
        return;
    }
    std::string text;
    if (!ReadWholeFile(*path, kMaxTableBytes, text)) {
        // errno is tested right after the failed read, since another library call in between could
        // change it. EFBIG marks a table over the size limit.
        ui.ShowMessage(errno == EFBIG ? "La tabla «" + *path + "» es demasiado grande"
                                      : "No se puede leer la tabla «" + *path + "»");
        return;
    }
    ImportTable table;
    // The first reading fixes neither the delimiter nor the decimal separator; the user can change
    // them later in the dialog.
    if (const TableError error =
            ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table);
        !error.Ok()) {
        ui.ShowMessage(Located(*path, error));
        return;
    }
    ImportDialogValues values = FirstImportValues(*path, std::move(text), std::move(table));
    ImportFiles files;
    // A failed import or save opens the dialog again with the same values, so the user's choices
    // are kept and can be corrected. Cancelling is the other way out and leaves the simulator
    // untouched.
    do {
        if (!dialogs.RunImportDialog(values)) {
            return;
        }
    } while (!WriteImport(values, ui, files));
    // The files beside the patterns by their names alone, so that the line fits the bar.
    ui.ShowStatus("Tabla importada en «" + files.patterns + "», con " + FileNameOf(files.scaling)
        + (files.labels.empty() ? "" : " y " + FileNameOf(files.labels)) + " junto a él");
    // The new file is read back from disk like one that the user opens, so the state, lastError
    // and the error report follow the usual path.
    ReadGivenFile(sim, ui, files.patterns);
    // The labels belong to the patterns just written, so they are not read when those patterns
    // failed to load.
    if (sim.state.lastError != 0 || files.labels.empty()) {
        return;
    }
    // A failure here is only shown: the patterns already read stay, and lastError is not set from
    // it.
    if (const LabelFileResult read = ReadLabels(sim, files.labels); !read.Ok()) {
        ui.ShowMessage(read.message);
    }
}

} // namespace nalvor
