// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/map_commands.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/map_reports.h"
#include "cli/option_values.h"
#include "cli/output_checks.h"
#include "cli/usage_error.h"
#include "commands/fields/dialog_values.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_evaluation.h"
#include "engine/map_quality.h"
#include "engine/neuron_hits.h"
#include "engine/recall_activity.h"
#include "engine/u_matrix.h"

#include <memory>

namespace nalvor {

namespace {

// Runs the commands that read a map's weights, most of them with patterns, and report on them or
// export them. Each one loads its files into a fresh Simulator; the reports then compute their
// result and write it to the output stream, as a table or as JSON. The loaders explain their own
// failures on the error stream, so a command only turns them into an exit code. Usage errors are
// looked for before any file is read.
ReportFormat FormatOf(const ParsedCommand& command)
{
    return command.Has(option::kJson) ? ReportFormat::Json : ReportFormat::Table;
}

// Takes the patterns from the first argument and the weights from the second. Null means that a
// load failed and its message is already out, so callers must not report it again.
std::unique_ptr<Simulator> LoadMap(const ParsedCommand& command, CliIo& io)
{
    auto sim = std::make_unique<Simulator>();
    if (!LoadPatternsAndWeights(*sim, command.arguments[0], command.arguments[1], io)) {
        return nullptr;
    }
    return sim;
}

} // namespace

int RunWinnersCommand(const ParsedCommand& command, CliIo& io)
{
    // Standard input can be read through only once, so at most one of the three inputs may be "-".
    // A text that is not empty is the message for the usage error.
    if (const std::string twice = StandardInputTwice(
            { { "PATRONES", command.arguments[0] }, { "PESOS", command.arguments[1] },
                { option::kLabels, command.Value(option::kLabels) } });
        !twice.empty()) {
        return UsageError(WinnersSyntax(), twice, io);
    }
    const std::unique_ptr<Simulator> sim = LoadMap(command, io);
    if (!sim) {
        return kExitFileError;
    }
    // Labels belong to the patterns loaded, so they are read after them, and before the writer
    // that shows the names.
    if (const auto labels = command.Value(option::kLabels);
        labels && !LoadLabels(*sim, std::string(*labels), io)) {
        return kExitFileError;
    }
    // WriteWinners is given nothing but the simulator, so the evaluation has to leave its results
    // there first.
    EvaluateMap(*sim);
    WriteWinners(*sim, FormatOf(command), io.out);
    return kExitOk;
}

int RunActivityCommand(const ParsedCommand& command, CliIo& io)
{
    // The option is checked before the files are loaded, so a bad value is told without waiting
    // for them.
    OptionReader read(command);
    const float discrimination =
        read.Float(option::kDiscrimination, kDefaultDiscrimination, kDiscriminationRange);
    if (read.Failed()) {
        return UsageError(ActivitySyntax(), read.Error(), io);
    }
    const std::unique_ptr<Simulator> sim = LoadMap(command, io);
    if (!sim) {
        return kExitFileError;
    }
    // ComputeActivity has no argument for this value and is given the simulator alone, so it must
    // be set before the call.
    sim->state.discrimination = discrimination;
    ComputeActivity(*sim);
    WriteActivity(*sim, FormatOf(command), io.out);
    return kExitOk;
}

int RunQualityCommand(const ParsedCommand& command, CliIo& io)
{
    const std::unique_ptr<Simulator> sim = LoadMap(command, io);
    if (!sim) {
        return kExitFileError;
    }
    // A pattern file can load without error and still leave no patterns to measure. That is
    // reported against the pattern file and ends as a file error.
    if (sim->state.patternCount <= 0) {
        ReportFailure(io, command.arguments[0], kNoPatternsToMeasure);
        return kExitFileError;
    }
    WriteQuality(MeasureMapQuality(*sim), FormatOf(command), io.out);
    return kExitOk;
}

int RunUMatrixCommand(const ParsedCommand& command, CliIo& io)
{
    // The U-matrix is computed from the weights alone, so LoadMap, which asks for patterns as
    // well, is not used.
    auto sim = std::make_unique<Simulator>();
    if (!LoadWeights(*sim, command.arguments[0], io)) {
        return kExitFileError;
    }
    WriteUMatrix(*sim, ComputeUMatrix(*sim), FormatOf(command), io.out);
    return kExitOk;
}

int RunHitsCommand(const ParsedCommand& command, CliIo& io)
{
    const std::unique_ptr<Simulator> sim = LoadMap(command, io);
    if (!sim) {
        return kExitFileError;
    }
    // All types are switched on before the count, so it does not depend on the flags the simulator
    // had until then.
    sim->state.typeEnabled.fill(1);
    WriteHits(*sim, CountHits(*sim), FormatOf(command), io.out);
    return kExitOk;
}

int RunExportCommand(const ParsedCommand& command, CliIo& io)
{
    // This comes before the load, so an output that would overwrite the input is refused before
    // anything is read or written.
    if (SavesOverAnInput({ command.arguments[0] },
            { { command.arguments[1], ErrorMessage(kErrCannotWriteWeights) } }, io)) {
        return kExitFileError;
    }
    auto sim = std::make_unique<Simulator>();
    if (!LoadWeights(*sim, command.arguments[0], io)) {
        return kExitFileError;
    }
    return SaveWeightsAsPatterns(*sim, command.arguments[1], io) ? kExitOk : kExitFileError;
}

} // namespace nalvor
