// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/import_command.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/import_summary.h"
#include "cli/map_files.h"
#include "cli/option_ranges.h"
#include "cli/option_values.h"
#include "cli/output_checks.h"
#include "cli/usage_error.h"
#include "commands/fields/import_values.h"
#include "files/file_path.h"
#include "files/file_set.h"
#include "files/file_sink.h"
#include "files/import/save.h"
#include "files/import/table_import.h"
#include "files/system_reason.h"
#include "files/whole_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <sstream>

namespace nalvor {

namespace {

// A table far larger than any pattern file is read no further.
constexpr std::string_view kCannotSaveImport = "No se puede grabar el fichero importado";

// What the options ask for, with the values that hold when an option is missing. ReadOptions fills
// it; RunImportCommand then passes encoding, delimiter and decimal comma to ReadImportTable and
// copies the rest into the ImportRequest.
struct ImportOptions
{
    EncodingChoice encoding = EncodingChoice::Automatic;
    std::optional<char> delimiter;
    // Either empty or true, as the option is a switch. Empty leaves the decision to
    // ReadImportTable, which false would not.
    std::optional<bool> decimalComma;
    ScalingMethod method = ScalingMethod::Range;
    RowLimit limit;
    bool newTypes = false;
};

// Compares the whole value, so ",," or an empty text gives no delimiter, and ReadOptions turns
// that into a usage error. A tab may be given as the word or as the character itself, which is
// awkward to type in a shell.
std::optional<char> DelimiterNamed(std::string_view name)
{
    if (name == "tab" || name == "\t") {
        return '\t';
    }
    if (name == "," || name == ";") {
        return name.front();
    }
    return std::nullopt;
}

// True as soon as one of the three paths is written in place. The list holds pointers to avoid
// copying the strings; they are used before the function returns, while files is still alive.
bool WrittenInPlaceAnyOf(const ImportFiles& files)
{
    const std::initializer_list<const std::string*> paths { &files.patterns, &files.labels,
        &files.scaling };
    return std::any_of(paths.begin(), paths.end(),
        [](const std::string* path) { return WrittenInPlace(PathFromUtf8(*path)); });
}

// For a table that reads as one column, the option that splits it otherwise.
std::string OneColumnWords(std::string_view text, const ImportTable& table)
{
    // An empty result means there is nothing to suggest, so the caller can append the text without
    // a test.
    const std::optional<char> other = OneColumnDelimiter(text, table);
    if (!other) {
        return {};
    }
    // A semicolon comes out as "';'", quoted because a shell would otherwise end the command
    // there. A tab comes out as the word tab. DelimiterNamed accepts both when the user follows
    // the advice.
    return ". " + std::string(kOneColumnWords) + std::string(option::kDelimiter) + " "
        + (*other == '\t' ? std::string("tab") : "'" + std::string(1, *other) + "'");
}

// The options' values, or the usage error's message.
std::string ReadOptions(const ParsedCommand& command, ImportOptions& options)
{
    if (const auto name = command.Value(option::kEncoding)) {
        const std::optional<EncodingChoice> encoding = EncodingChoiceNamed(*name);
        if (!encoding) {
            std::string words;
            for (const std::string_view word : kEncodingChoiceWords) {
                // Joins the accepted words for the message: a, b and c would read "a, b ni c". The
                // test for an empty text comes first so that nothing precedes the first word.
                words += (words.empty()                                ? ""
                                 : word == kEncodingChoiceWords.back() ? " ni "
                                                                       : ", ")
                    + std::string(word);
            }
            return std::string(option::kEncoding) + ": «" + std::string(*name) + "» no es " + words;
        }
        options.encoding = *encoding;
    }
    // A missing option leaves the delimiter empty, to be found from the text, whereas an unknown
    // name is an error. The two must stay apart, since DelimiterNamed also returns empty for an
    // unknown name.
    if (const auto name = command.Value(option::kDelimiter)) {
        options.delimiter = DelimiterNamed(*name);
        if (!options.delimiter) {
            return std::string(option::kDelimiter) + ": «" + std::string(*name)
                + "» no es , ni ; ni tab";
        }
    }
    if (command.Has(option::kDecimalComma)) {
        options.decimalComma = true;
    }
    if (const auto name = command.Value(option::kScale)) {
        const std::optional<ScalingMethod> method = ScalingMethodNamed(*name);
        if (!method) {
            return std::string(option::kScale) + ": «" + std::string(*name)
                + "» no es range, zscore ni none";
        }
        // Checked only when a method was given, because the Range default must not count as a
        // choice that clashes with the scaling file.
        if (command.Has(option::kScalingFrom)) {
            return std::string(option::kScale) + " y " + std::string(option::kScalingFrom)
                + " no van juntas: la escala es la del fichero";
        }
        options.method = *method;
    }
    if (command.Has(option::kNewTypes) && !command.Has(option::kScalingFrom)) {
        return std::string(option::kNewTypes) + " solo sirve con "
            + std::string(option::kScalingFrom);
    }
    options.newTypes = command.Has(option::kNewTypes);
    if (command.Has(option::kSample) && command.Has(option::kFirst)) {
        return std::string(option::kSample) + " y " + std::string(option::kFirst)
            + " no van juntas";
    }
    if (command.Has(option::kSeed) && !command.Has(option::kSample)) {
        return std::string(option::kSeed) + " solo sirve con " + std::string(option::kSample);
    }
    if (command.Has(option::kQuiet) && command.Has(option::kJson)) {
        return std::string(option::kQuiet) + " y " + std::string(option::kJson) + " no van juntas";
    }
    // The three files land together or not at all, which a stream or a device cannot take part in.
    if (const std::optional<std::string_view> output = command.Value(option::kOutput);
        output == kStandardStream || WrittenInPlaceAnyOf(ImportFilesFor(std::string(*output)))) {
        return std::string(option::kOutput)
            + ": import graba tres ficheros y no puede escribir en la salida estándar, un "
              "dispositivo ni una tubería";
    }
    OptionReader read(command);
    const std::optional<int> sample = read.OptionalInt(option::kSample, kImportRowsRange);
    const std::optional<int> first = read.OptionalInt(option::kFirst, kImportRowsRange);
    const int seed = read.Int(option::kSeed, static_cast<int>(RowLimit {}.seed), kSeedRange);
    // One test covers the three reads above, and no number is used before it.
    if (read.Failed()) {
        return read.Error();
    }
    // At most one of the two is present, as both together were refused above; with neither, the
    // limit keeps its default. A sample of 200 with seed 7 gives { Sample, 200, 7 }. For the first
    // rows the seed is a fixed 1, since a seed without a sample was refused too.
    if (sample) {
        options.limit = { RowLimit::Kind::Sample, *sample, static_cast<std::uint32_t>(seed) };
    } else if (first) {
        options.limit = { RowLimit::Kind::First, *first, 1 };
    }
    // An empty message means that options is complete; after any other return it may be half
    // filled and must not be used.
    return {};
}

std::string Located(const std::string& path, const TableError& error)
{
    std::string where = path;
    if (error.line > 0) {
        // Appended piece by piece: GCC 12 warns falsely about ":" + std::to_string at -O2.
        where += ':';
        where += std::to_string(error.line);
        if (error.column > 0) {
            where += ':';
            where += std::to_string(error.column);
        }
    }
    return where;
}

// Shared by both branches of ReadText, so a table too large gets the same words from a file and
// from standard input.
std::string TooLarge()
{
    return "No se puede leer el fichero: pasa de " + std::to_string(kMaxTableMebibytes)
        + " MiB, lo más que se importa";
}

// Standard input is bounded as a named table is: a stream without end would fill the memory.
bool ReadText(const std::string& path, CliIo& io, std::string& text)
{
    if (path == kStandardStream) {
        std::string read;
        std::array<char, std::size_t { 64 } * 1024> chunk {};
        // A read that meets the end fails yet may have delivered bytes, so the count is tested as
        // well or the last piece would be lost. With 100,000 bytes, the first read gets 65,536,
        // the second fails with 34,464 and the third gets none, which ends the loop.
        while (io.in.read(chunk.data(), chunk.size()) || io.in.gcount() > 0) {
            read.append(chunk.data(), static_cast<std::size_t>(io.in.gcount()));
            // Tested after each piece, so the memory used passes the limit by at most one piece. A
            // text of exactly kMaxTableBytes is accepted.
            if (read.size() > kMaxTableBytes) {
                ReportFailure(io, ShownInput(path), TooLarge());
                return false;
            }
        }
        // The text is handed over before the stream is checked for a failure, so the caller must
        // go by the result and not by whether text is empty.
        text = std::move(read);
        return !StandardInputFailed(path, io);
    }
    // Cleared first because a successful call need not reset errno, and the message below would
    // otherwise give the reason of some earlier failure.
    errno = 0;
    if (!ReadWholeFile(path, kMaxTableBytes, text)) {
        ReportFailure(io, path,
            errno == EFBIG ? TooLarge() : WithSystemReason("No se puede leer el fichero", errno));
        return false;
    }
    return true;
}

// Sets the role of every column named in the option's comma-separated list.
bool SetRoles(const ImportTable& table, const ParsedCommand& command, std::string_view name,
    ColumnRole role, const std::string& path, CliIo& io, std::vector<ColumnRole>& roles,
    std::vector<bool>& given)
{
    // A missing option counts as success and leaves the default roles as they are.
    const std::optional<std::string_view> value = command.Value(name);
    if (!value) {
        return true;
    }
    std::string_view rest = *value;
    for (;;) {
        // Only the ignore option takes a list. For the name and the type the comma is npos and the
        // whole value is one column, so "a,b" means columns a and b when ignoring, but a single
        // column "a,b" otherwise.
        const std::size_t comma = role == ColumnRole::Ignore ? rest.find(',') : rest.npos;
        const std::string_view column = rest.substr(0, comma);
        // Asked before FindColumn, which returns a single column and could not show that the name
        // fits several. The ":1" in the message points to the header line.
        if (const std::size_t named = ColumnsNamed(table, column); named > 1) {
            ReportFailure(io, path + ":1",
                std::string(name) + ": hay " + std::to_string(named) + " columnas «"
                    + std::string(column) + "»; nómbrela por su número, desde 1");
            return false;
        }
        const std::optional<std::size_t> found = FindColumn(table, column);
        if (!found) {
            ReportFailure(io, path + ":1",
                std::string(name) + ": no hay ninguna columna «" + std::string(column) + "»");
            return false;
        }
        // The three calls in RunImportCommand share given, so this refuses a column named by two
        // options as well as one repeated in the ignore list. Roles set by DefaultRoles are not
        // marked and can be overridden.
        if (given[*found]) {
            ReportFailure(io, path + ":1",
                std::string(name) + ": la columna «" + std::string(column)
                    + "» ya tiene otro papel");
            return false;
        }
        given[*found] = true;
        // A chosen name column displaces the one DefaultRoles may have picked, which becomes
        // ignored and not a component. This must precede the assignment below, or the new column
        // would be replaced as well.
        if (role == ColumnRole::Name && roles[*found] != ColumnRole::Name) {
            std::replace(roles.begin(), roles.end(), ColumnRole::Name, ColumnRole::Ignore);
        }
        roles[*found] = role;
        if (comma == rest.npos) {
            return true;
        }
        // Drops the column and its comma. After a trailing comma the rest is empty, and the loop
        // looks that empty name up like any other.
        rest.remove_prefix(comma + 1);
    }
}

// Goes through ReadText, so the scaling file has the same size limit as the table and may also
// come from standard input.
bool ReadScalingFrom(const ParsedCommand& command, CliIo& io, ImportRequest& request)
{
    const std::optional<std::string_view> given = command.Value(option::kScalingFrom);
    if (!given) {
        return true;
    }
    const std::string path(*given);
    std::string text;
    if (!ReadText(path, io, text)) {
        return false;
    }
    // Parsed into a local record and moved on success, so a scaling file with an error leaves the
    // request without one.
    ImportRecord record;
    if (const TableError error = ReadImportRecordText(text, record); !error.Ok()) {
        ReportFailure(io, Located(path, error), error.message);
        return false;
    }
    request.scalingFrom = std::move(record);
    return true;
}

} // namespace

// Checks the options, then the paths, then reads the table, assigns roles, imports and saves, in
// that order, so no output file is touched until everything before has succeeded. Wrong usage ends
// through UsageError and trouble with files or data returns kExitFileError. The command must have
// been parsed with ImportSyntax: the table argument and the output option are used without a test.
int RunImportCommand(const ParsedCommand& command, CliIo& io)
{
    ImportOptions options;
    if (const std::string usage = ReadOptions(command, options); !usage.empty()) {
        return UsageError(ImportSyntax(), usage, io);
    }
    const std::string& path = command.arguments[0];
    const ImportFiles files = ImportFilesFor(std::string(*command.Value(option::kOutput)));
    const std::optional<std::string_view> scalingFrom = command.Value(option::kScalingFrom);
    // Standard input can be read once, so the table and the scaling file cannot both be "-"; the
    // second would find nothing left.
    if (const std::string twice =
            StandardInputTwice({ { "TABLA.csv", path }, { option::kScalingFrom, scalingFrom } });
        !twice.empty()) {
        return UsageError(ImportSyntax(), twice, io);
    }
    // Done before any reading, for each of the three files derived from the output name. Importing
    // with a scaling file could otherwise replace that very file.
    if (SavesOverAnInput({ path, scalingFrom },
            { { files.patterns, kCannotSaveImport }, { files.labels, kCannotSaveImport },
                { files.scaling, kCannotSaveImport } },
            io)) {
        return kExitFileError;
    }
    std::string text;
    if (!ReadText(path, io, text)) {
        return kExitFileError;
    }
    const std::string shown = path == kStandardStream ? "entrada estándar" : path;
    ImportTable table;
    if (const TableError error =
            ReadImportTable(text, options.encoding, options.delimiter, options.decimalComma, table);
        !error.Ok()) {
        ReportFailure(io, Located(shown, error), error.message);
        return kExitFileError;
    }
    ImportRequest request;
    // The defaults must come first, as SetRoles changes just the columns that the options name.
    request.roles = DefaultRoles(table);
    request.method = options.method;
    request.limit = options.limit;
    request.newTypes = options.newTypes;
    request.table = path == kStandardStream ? shown : FileNameOf(path);
    std::vector<bool> given(table.header.size(), false);
    // The first failure stops the chain, so the user gets one message. Ignored columns are marked
    // first; naming one of them again as name or type is then reported as a clash.
    if (!SetRoles(
            table, command, option::kIgnore, ColumnRole::Ignore, shown, io, request.roles, given)
        || !SetRoles(
            table, command, option::kName, ColumnRole::Name, shown, io, request.roles, given)
        || !SetRoles(
            table, command, option::kType, ColumnRole::Type, shown, io, request.roles, given)
        || !ReadScalingFrom(command, io, request)) {
        return kExitFileError;
    }
    const ImportResult result = ImportRows(table, request);
    if (!result.error.Ok()) {
        // The message is followed by whichever hints apply: take fewer rows, admit the new type,
        // or split the columns with another delimiter. Those that do not apply add nothing.
        ReportFailure(io, Located(shown, result.error),
            result.error.message
                + (AllRowsAreTooMany(table, request.limit)
                        ? ": tome una muestra o las primeras filas (--sample N o --first N)"
                        : "")
                + (result.unknownType.empty()
                        ? std::string()
                        : "; si es un tipo nuevo, añádalo con " + std::string(option::kNewTypes))
                + OneColumnWords(text, table));
        return kExitFileError;
    }
    // What is said is written first, so that a summary that cannot be said leaves no file.
    std::ostringstream said;
    if (command.Has(option::kJson) && !WriteImportJson(table, result, files, said)) {
        io.err << io.program << ": " << kJsonNotUtf8 << '\n';
        return kExitFileError;
    }
    // With the quiet option neither branch writes, so said stays empty and nothing is printed at
    // the end.
    if (!command.Has(option::kJson) && !command.Has(option::kQuiet)) {
        WriteImportSummary(table, result, files, said);
    }
    DiskFileSink sink;
    if (const std::optional<ImportSaveFailure> failure = SaveImport(result, files, sink)) {
        ReportFailure(io, failure->path,
            WithSaveReason(kCannotSaveImport, failure->systemError, failure->refusingFolder));
        return kExitFileError;
    }
    // Printed after the save, so a failed save leaves standard output empty and a script never
    // reads a summary of files that were not written.
    io.out << said.str();
    return kExitOk;
}

} // namespace nalvor
