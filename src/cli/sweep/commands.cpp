// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/commands.h"

#include "cli/cli_io.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/order_outputs.h"
#include "cli/output_checks.h"
#include "cli/progress_bar.h"
#include "cli/sweep/csv.h"
#include "cli/sweep/report.h"
#include "cli/sweep/runner.h"
#include "cli/sweep/syntax.h"
#include "cli/usage_error.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <set>

namespace nalvor {

namespace {

// Runs a sweep of training runs over one pattern file, and merges the tables of sweeps done in
// parts. Both orders check their options and files first, gather rows, sort them best first and
// end in SaveAndReport, which saves the files as one set before it writes the report. The sweep
// also trains its best run again when the weights are wanted. Rows must be sorted before that
// step, as the first one is taken as the best.
ReportFormat FormatOf(const ParsedCommand& command)
{
    return command.Has(option::kJson) ? ReportFormat::Json : ReportFormat::Table;
}

// The table as --csv asks, saved with the order's other files, then the report, unless standard
// output carries the table or the best weights instead; false when the files cannot be saved.
bool SaveAndReport(const std::vector<SweepRow>& bestFirst, const ParsedCommand& command,
    OrderOutputs& outputs, CliIo& io)
{
    const std::optional<std::string_view> csv = command.Value(option::kCsv);
    if (csv) {
        outputs.Add(std::string(*csv), SweepCsvText(bestFirst), kCannotSaveTable);
    }
    // Comes before the report, so a failed save is not followed by results on standard output.
    if (!outputs.Save()) {
        return false;
    }
    // An option that was not given compares unequal to "-", so the report is written. With "-" for
    // either file it is left out, since it would mix with that file's content.
    if (command.Value(option::kOutput) != kStandardStream && csv != kStandardStream) {
        WriteSweepReport(bestFirst, FormatOf(command), io.out);
    }
    return true;
}

std::vector<SweepRow> RunWithProgress(
    const Simulator& loaded, const std::vector<SweepRun>& runs, int jobs, CliIo& io)
{
    ProgressBar bar(io.err, io.errIsTerminal);
    // A steady clock, so that a change of the system time during the sweep cannot spoil the
    // estimate.
    const auto start = std::chrono::steady_clock::now();
    // Shows an empty bar at once, with no time left, as the first run may take long to finish.
    bar.Show(SweepProgressText(0, runs.size(), 0.0));
    std::vector<SweepRow> rows = RunSweep(loaded, runs, jobs, [&](std::size_t done) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        bar.Show(SweepProgressText(done, runs.size(), elapsed.count()));
    });
    // Ends the bar's line before anything else is written to the terminal.
    bar.Finish();
    return rows;
}

} // namespace

int RunSweepCommand(const ParsedCommand& command, CliIo& io)
{
    const CommandSyntax& syntax = SweepSyntax();
    // All three can claim standard output. A table on "-" together with the JSON switch is refused
    // here, so SaveAndReport never has to choose between them.
    if (const std::string twice =
            StandardOutputTwice(command, { option::kOutput, option::kCsv, option::kJson });
        !twice.empty()) {
        return UsageError(syntax, twice, io);
    }
    const SweepPlanOutcome planned = ReadSweepPlan(command);
    if (!planned.error.empty()) {
        return UsageError(syntax, planned.error, io);
    }
    OptionReader read(command);
    // The default is the number of cores, capped at the top of the range so that a machine with
    // more cores than that does not start from a value the option itself would refuse.
    const int jobs =
        read.Int(option::kJobs, std::min(AvailableCores(), kJobsRange.high), kJobsRange);
    if (read.Failed()) {
        return UsageError(syntax, read.Error(), io);
    }
    // Keeps its default when the option is absent, and ShardRuns is then called with that.
    Shard shard;
    if (const std::optional<std::string_view> text = command.Value(option::kShard)) {
        const ShardOutcome part = ReadShard(option::kShard, *text);
        if (!part.error.empty()) {
            return UsageError(syntax, part.error, io);
        }
        shard = part.shard;
    }
    // A valid part can still be empty when the sweep is split into more parts than it has runs.
    // Stopping here also guarantees work for RunSweep, whose first row is used below. The message
    // reads the option's value unchecked, so it relies on a default Shard yielding runs.
    const std::vector<SweepRun> runs = ShardRuns(planned.plan, shard);
    if (runs.empty()) {
        return UsageError(syntax,
            std::string(option::kShard) + ": la parte "
                + std::string(*command.Value(option::kShard))
                + " no tiene ejecuciones; el barrido tiene "
                + std::to_string(planned.plan.RunCount()),
            io);
    }

    const std::string& patterns = command.arguments[0];
    // Checked before training, so a long sweep is not spent on an order that must fail.
    if (SavesOverAnInput({ patterns },
            { { command.Value(option::kOutput), ErrorMessage(kErrCannotWriteWeights) },
                { command.Value(option::kCsv), kCannotSaveTable } },
            io)) {
        return kExitFileError;
    }
    auto loaded = std::make_unique<Simulator>();
    if (!LoadPatterns(*loaded, patterns, io)) {
        return kExitFileError;
    }
    // A run is judged by measuring its map over the patterns, so there must be at least one.
    if (loaded->state.patternCount <= 0) {
        ReportFailure(io, patterns, kNoPatternsToMeasure);
        return kExitFileError;
    }
    std::vector<SweepRow> rows = RunWithProgress(*loaded, runs, jobs, io);
    SortBestFirst(rows);
    OrderOutputs outputs(io);
    if (const std::optional<std::string_view> output = command.Value(option::kOutput)) {
        // The best run once more, to save its weights as train saves them.
        auto best = std::make_unique<Simulator>(*loaded);
        // Trained on a fresh copy of the loaded simulator, which the sweep took as const, so the
        // run starts from the same state as before.
        TrainSweepRun(*best, rows.front().run);
        // AddWeights has already said why it failed. The weights join the set before the table
        // does, so both are saved together or neither is.
        if (!outputs.AddWeights(*best, std::string(*output))) {
            return kExitFileError;
        }
    }
    return SaveAndReport(rows, command, outputs, io) ? kExitOk : kExitFileError;
}

int RunSweepMergeCommand(const ParsedCommand& command, CliIo& io)
{
    // Every argument is a table, so counting "-" among them is enough.
    if (std::count(command.arguments.begin(), command.arguments.end(), kStandardStream) > 1) {
        return UsageError(
            SweepMergeSyntax(), "sólo una TABLA puede ser «-», la entrada estándar", io);
    }
    if (const std::string twice = StandardOutputTwice(command, { option::kCsv, option::kJson });
        !twice.empty()) {
        return UsageError(SweepMergeSyntax(), twice, io);
    }
    if (SavesOverAnInput({ command.arguments.begin(), command.arguments.end() },
            { { command.Value(option::kCsv), kCannotSaveTable } }, io)) {
        return kExitFileError;
    }
    std::vector<SweepRow> rows;
    // Shared by all the tables, so it catches a run repeated within one table as well as between
    // two.
    std::set<int> runsSeen;
    for (const std::string& argument : command.arguments) {
        const bool standard = argument == kStandardStream;
        const std::string path = ShownInput(argument);
        std::ifstream file;
        if (!standard && !OpenForReading(file, argument)) {
            // errno is read straight after the failed open, before another call can change it.
            ReportFailure(io, path, WithSystemReason("No se puede leer la tabla", errno));
            return kExitFileError;
        }
        std::istream& in = standard ? io.in : file;
        std::vector<SweepRow> shard;
        const std::string error = ReadSweepCsv(in, shard);
        // Comes before the parse error, because a failed read looks like the end of the input: the
        // table would seem cut short, or even complete with rows missing.
        if (StandardInputFailed(argument, io)) {
            return kExitFileError;
        }
        if (!error.empty()) {
            ReportFailure(io, path, error);
            return kExitFileError;
        }
        for (const SweepRow& row : shard) {
            // insert gives false for a number already there. If one table holds runs 1 to 4 and
            // the next 4 to 8, run 4 is refused and the message names the second table.
            if (!runsSeen.insert(row.run.number).second) {
                ReportFailure(io, path,
                    "la ejecución " + std::to_string(row.run.number) + " aparece más de una vez");
                return kExitFileError;
            }
        }
        rows.insert(rows.end(), shard.begin(), shard.end());
    }
    // Each table may be in order by itself, but joined end to end they are not, so the whole is
    // sorted again.
    SortBestFirst(rows);
    OrderOutputs outputs(io);
    return SaveAndReport(rows, command, outputs, io) ? kExitOk : kExitFileError;
}

} // namespace nalvor
