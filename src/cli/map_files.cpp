// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/map_files.h"

#include "cli/cli_io.h"
#include "cli/standard_input.h"
#include "core/error_codes.h"
#include "core/shown_text.h"
#include "core/simulator.h"
#include "files/curve_file.h"
#include "files/label_file.h"
#include "files/map_save.h"
#include "files/pattern_file.h"
#include "files/pattern_stream.h"
#include "files/replace_file.h"
#include "files/system_reason.h"
#include "files/weight_export.h"
#include "files/weight_file.h"
#include "files/weight_stream.h"

#include <cerrno>
#include <ostream>

namespace nalvor {

namespace {

// What an operation leaves to report besides its code.
struct Outcome
{
    // With kOk the other fields are not looked at.
    int code = kOk;
    // errno as the operation left it, used only to explain a failure; it stays 0 for a save to
    // standard output.
    int systemError = 0;
    std::filesystem::path refusingFolder; // of a save, when the folder refused the new file
    // Given by the readers; a line above 0 means that the place is known.
    ReadPosition stop;
};

// A limit that was exceeded explains the stop best, so it goes before the token. With neither, the
// reader ran out of text. The token comes from the file itself and passes through ShownText before
// it is printed.
std::string WhereItStopped(const ReadPosition& stop)
{
    if (!stop.limit.empty()) {
        return stop.limit;
    }
    return stop.token.empty() ? std::string("el fichero termina antes de tiempo")
                              : ShownText(stop.token);
}

std::string FailureText(const Outcome& outcome)
{
    // A code without a message is still shown by its number, as in "error 99".
    const std::string_view message = ErrorMessage(outcome.code);
    std::string text =
        message.empty() ? "error " + std::to_string(outcome.code) : std::string(message);
    if (outcome.code == kErrPatternFileDamaged || outcome.code == kErrWeightFileDamaged) {
        if (outcome.stop.line > 0) {
            text += ": línea " + std::to_string(outcome.stop.line) + ", "
                + WhereItStopped(outcome.stop);
        }
        return text;
    }
    return WithSaveReason(text, outcome.systemError, outcome.refusingFolder);
}

// The path is printed as it comes, so callers pass the name that the user should see, not "-".
bool Reported(const Outcome& outcome, const std::string& path, CliIo& io)
{
    if (outcome.code == kOk) {
        return true;
    }
    ReportFailure(io, path, FailureText(outcome));
    return false;
}

// Reads the named file, or standard input for "-".
Outcome Read(Simulator& sim, const std::string& path, std::istream& in,
    int (*fromFile)(Simulator&, ReadPosition&),
    int (*fromStream)(Simulator&, std::istream&, ReadPosition&))
{
    Outcome outcome;
    // Calls that succeed need not reset errno, so a value left by earlier work would otherwise be
    // given as the reason.
    errno = 0;
    if (path == kStandardStream) {
        outcome.code = fromStream(sim, in, outcome.stop);
    } else {
        // The file reader has no path argument and finds it in the simulator, so this must be set
        // before the call. A read from the stream leaves it as it was.
        sim.state.currentFile = path;
        outcome.code = fromFile(sim, outcome.stop);
    }
    // Taken at once, since later library calls may change errno.
    outcome.systemError = errno;
    return outcome;
}

// Writes the named file, or standard output for "-"; a failed write there is reported once
// standard output is finished.
bool Save(Simulator& sim, const std::string& path, CliIo& io, int (*toFile)(Simulator&),
    std::string (*build)(const Simulator&))
{
    Outcome outcome;
    if (path == kStandardStream) {
        // The builder returns only a text and has no code for a failure, so the dimensions are
        // checked before it is called. File writers give a code of their own.
        if (SavableDimensions(sim.state)) {
            io.out << build(sim) << std::flush;
        } else {
            outcome.code = kErrCannotWriteWeights;
        }
        return Reported(outcome, "salida estándar", io);
    }
    errno = 0;
    sim.state.currentFile = path;
    outcome.code = toFile(sim);
    outcome.systemError = errno;
    // FolderThatRefused takes no path, so it has to be asked before another save takes place.
    outcome.refusingFolder = FolderThatRefused();
    return Reported(outcome, path, io);
}

std::string Shape(int cols, int rows) { return std::to_string(cols) + "x" + std::to_string(rows); }

} // namespace

std::string ShownInput(const std::string& path)
{
    return path == kStandardStream ? "entrada estándar" : path;
}

bool StandardInputFailed(const std::string& path, CliIo& io)
{
    // Without a source behind the stream there is no system failure to ask for, and the reader's
    // own outcome stands.
    if (path != kStandardStream || io.inSource == nullptr) {
        return false;
    }
    const std::string failure = io.inSource->Failure();
    if (!failure.empty()) {
        io.err << io.program << ": no se puede leer la entrada estándar: " << failure << '\n';
    }
    return !failure.empty();
}

void ReportFailure(const CliIo& io, const std::string& path, std::string_view message)
{
    io.err << io.program << ": " << path << ": " << message << '\n';
}

bool LoadPatterns(Simulator& sim, const std::string& path, CliIo& io)
{
    // LoadPatterns names the overload that reads a stream here: Read's parameter types pick it,
    // and the function being defined does not fit them.
    const Outcome outcome = Read(sim, path, io.in, ReadPatterns, LoadPatterns);
    // Asked before the outcome is reported, so a refused standard input gives one message, the
    // system's, and not a second one about a damaged file.
    if (StandardInputFailed(path, io)) {
        return false;
    }
    // The names change only after a good read, so a failed one leaves the earlier names in place.
    // Patterns from standard input are recorded as "-".
    if (outcome.code == kOk) {
        sim.state.patternFile = path;
        sim.state.inMemory.patternFile = path;
    }
    return Reported(outcome, ShownInput(path), io);
}

bool LoadWeights(Simulator& sim, const std::string& path, CliIo& io)
{
    const Outcome outcome = Read(sim, path, io.in, ReadWeights, LoadWeights);
    return !StandardInputFailed(path, io) && Reported(outcome, ShownInput(path), io);
}

bool SaveWeights(Simulator& sim, const std::string& path, CliIo& io)
{
    return Save(sim, path, io, WriteWeights, WeightFileText);
}

bool SaveWeightsAsPatterns(Simulator& sim, const std::string& path, CliIo& io)
{
    // The lambda brings the call to the one-argument form that Save expects; having no captures,
    // it converts to a plain function pointer.
    return Save(
        sim, path, io, [](Simulator& s) { return WriteWeightsAsPatterns(s); },
        WeightsAsPatternsText);
}

bool LoadLabels(Simulator& sim, const std::string& path, CliIo& io)
{
    LabelFileResult read;
    if (path == kStandardStream) {
        read = ReadLabels(sim, io.in, path);
    } else {
        errno = 0;
        read = ReadLabels(sim, path);
    }
    if (StandardInputFailed(path, io)) {
        return false;
    }
    if (!read.Ok()) {
        ReportFailure(io, ShownInput(path), WithSystemReason(read.message, read.systemError));
    }
    return read.Ok();
}

// No value means that the failure has already been reported, so the caller only has to stop.
std::optional<std::vector<CurveRow>> LoadCurve(const std::string& path, CliIo& io)
{
    CurveReadResult read = path == kStandardStream ? LoadCurve(io.in) : ReadCurve(path);
    if (StandardInputFailed(path, io)) {
        return std::nullopt;
    }
    if (!read.Ok()) {
        ReportFailure(io, ShownInput(path), WithSystemReason(read.message, read.systemError));
        return std::nullopt;
    }
    // A member of a local object is not moved by a plain return, so without std::move the rows
    // would be copied.
    return std::move(read.rows);
}

bool LoadPatternsAndWeights(
    Simulator& sim, const std::string& patterns, const std::string& weights, CliIo& io)
{
    if (!LoadPatterns(sim, patterns, io)) {
        return false;
    }
    // Loading the weights sets the input shape in the same two fields, so the patterns' shape is
    // kept aside first; otherwise the comparison below would set the weights' shape against
    // itself.
    const int patternCols = sim.state.inputCols;
    const int patternRows = sim.state.inputRows;
    if (!LoadWeights(sim, weights, io)) {
        return false;
    }
    // Both sides must agree, not just their product: 2x6 and 3x4 have 12 inputs each and are still
    // refused. Nothing is rolled back, so after a false the simulator holds both loads and should
    // not be used as a map.
    if (sim.state.inputCols != patternCols || sim.state.inputRows != patternRows) {
        ReportFailure(io, ShownInput(weights),
            "los pesos son para entradas de " + Shape(sim.state.inputCols, sim.state.inputRows)
                + " y los patrones tienen " + Shape(patternCols, patternRows));
        return false;
    }
    return true;
}

} // namespace nalvor
