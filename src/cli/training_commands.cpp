// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/training_commands.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/order_outputs.h"
#include "cli/output_checks.h"
#include "cli/progress_bar.h"
#include "cli/train_options.h"
#include "cli/training_run.h"
#include "cli/usage_error.h"
#include "commands/fields/parameter_contract.h"
#include "commands/report/practice_report.h"
#include "commands/run/learning_curve_log.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/weight_init.h"
#include "files/curve_file.h"
#include "files/weight_file.h"

#include <memory>
#include <optional>
#include <ostream>

namespace nalvor {

namespace {

// Takes train and continue from their parsed options to their saved files. Options, stream use and
// output paths are checked before the training, so a refused order costs no run. Both commands
// then go through TrainAndSave: TrainAndGather runs the map and puts the weights, curve and report
// into an OrderOutputs, and Save is called only once all of them are in it. A set that the caller
// supplies is left for the caller to save.
constexpr std::string_view kFromWeightFile = "del fichero de pesos";

// The report of the run just made, as the window's report tells it.
bool AddReport(const Simulator& sim, const std::optional<std::string_view>& weights,
    LearningCurveLog& log, const std::string& path, OrderOutputs& outputs, CliIo& io)
{
    const std::string shown = path == kStandardStream ? "salida estándar" : path;
    // Without a report maker the report counts as failed, and the false returned here makes
    // TrainAndSave stop before Save.
    if (io.makeReport == nullptr) {
        ReportFailure(io, shown, std::string(kCannotSaveReport) + ": esta versión no dibuja");
        return false;
    }
    // Comes before the log's runs, rows and markers are read, so the history is made from finished
    // measurements.
    log.FinishMeasuring();
    const MapHistory history { log.Runs(), log.Rows(), log.Markers() };
    // Weights sent to standard output have no file name, so the report is given an empty one, as
    // it is when no weights are saved.
    const std::string weightFile =
        weights && *weights != kStandardStream ? std::string(*weights) : std::string();
    std::optional<std::string> pdf = io.makeReport(sim, weightFile, history);
    if (!pdf) {
        ReportFailure(io, shown, kCannotSaveReport);
        return false;
    }
    outputs.Add(path, std::move(*pdf), kCannotSaveReport);
    return true;
}

// Fills outputs in a fixed order: weights, curve, report. False means that one of them failed and
// was not added, and the caller must then not save the set.
bool TrainAndGather(Simulator& sim, std::uint16_t seed, const ParsedCommand& command,
    std::string_view weightsOption, RefreshRecorder* history, bool fromRandomWeights,
    OrderOutputs& outputs, CliIo& io)
{
    const std::optional<std::string_view> reportPath = command.Value(option::kReport);
    std::optional<LearningCurveLog> log;
    if (reportPath) {
        log.emplace();
        // A run from random weights starts from the weights as they are now, just normalised.
        if (fromRandomWeights) {
            // RunTraining passes the observer the start of the run and its iterations but not the
            // drawing of random weights, so the log is told here, before training changes them.
            log->RandomWeightsDrawn(sim, seed);
        }
    }
    const std::optional<std::string_view> output = command.Value(weightsOption);
    const std::optional<std::string_view> curvePath = command.Value(option::kCurve);
    // Standard output carrying a file may share the terminal with standard error.
    ProgressBar progress(io.err,
        io.errIsTerminal && output != kStandardStream && curvePath != kStandardStream
            && reportPath != kStandardStream);
    // Stays empty without --curve; RunTraining then gets a null recorder and skips the recording.
    std::optional<CurveRecorder> curve;
    if (curvePath) {
        curve.emplace(sim);
    }
    RunTraining(sim, seed, &progress, curve ? &*curve : nullptr, history, log ? &*log : nullptr);
    if (output && !outputs.AddWeights(sim, std::string(*output))) {
        return false;
    }
    if (curve) {
        outputs.Add(std::string(*curvePath), CurveText(curve->Finish()), kCannotSaveCurve);
    }
    // The log exists only when --report was given, so reportPath holds a value whenever it is read
    // here.
    return !log || AddReport(sim, output, *log, std::string(*reportPath), outputs, io);
}

// The run's files gathered into the order's set, or into one of its own that it saves.
int TrainAndSave(Simulator& sim, std::uint16_t seed, const ParsedCommand& command,
    std::string_view weightsOption, RefreshRecorder* history, bool fromRandomWeights,
    OrderOutputs& outputs, bool ownOutputs, CliIo& io)
{
    if (!TrainAndGather(
            sim, seed, command, weightsOption, history, fromRandomWeights, outputs, io)) {
        return kExitFileError;
    }
    // The condition groups as (not own, or saved). With the caller's set, kExitOk means gathered,
    // not yet written.
    return !ownOutputs || outputs.Save() ? kExitOk : kExitFileError;
}

// What a command asks of standard input or output that it cannot give; empty when nothing.
std::string StandardStreamMisuse(const ParsedCommand& command, std::string_view weightsOption)
{
    // The snapshot's name is derived from the pattern file's, and standard input has none to
    // derive it from.
    if (command.Has(option::kSnapshot) && command.arguments[0] == kStandardStream) {
        return std::string(option::kSnapshot) + " necesita un fichero de patrones con nombre";
    }
    // When the weights option is --output itself, the longer list below would name it twice, so it
    // is listed once here.
    if (weightsOption == option::kOutput) {
        return StandardOutputTwice(command, { option::kOutput, option::kCurve, option::kReport });
    }
    return StandardOutputTwice(
        command, { option::kOutput, weightsOption, option::kCurve, option::kReport });
}

// Whether a file the run saves is one it reads; reported when it is.
bool RunSavesOverAnInput(const ParsedCommand& command, std::string_view weightsOption,
    const std::vector<std::optional<std::string_view>>& inputs, CliIo& io)
{
    // Each output is paired with the message for failing to write that kind of file.
    return SavesOverAnInput(inputs,
        { { command.Value(weightsOption), ErrorMessage(kErrCannotWriteWeights) },
            { command.Value(option::kCurve), kCannotSaveCurve },
            { command.Value(option::kReport), kCannotSaveReport } },
        io);
}

} // namespace

int RunTrainCommand(const ParsedCommand& command, CliIo& io)
{
    // Plain train sets no refresh interval, history or shared outputs, so the run gathers its
    // files in a set of its own and saves it.
    return RunTrainingOrder(
        command, { TrainSyntax(), option::kOutput, std::nullopt, nullptr, nullptr }, io);
}

int RunTrainingOrder(const ParsedCommand& command, const TrainingOrder& order, CliIo& io)
{
    OptionReader read(command);
    RandomWeightsValues values = ReadTrainOptions(read);
    const std::optional<int> seed = read.OptionalInt(option::kSeed, kSeedRange);
    if (read.Failed()) {
        return UsageError(order.syntax, read.Error(), io);
    }
    // Applied after the options are read, so the order's interval replaces the one
    // ReadTrainOptions returned.
    if (order.refreshEvery) {
        values.refreshEvery = *order.refreshEvery;
    }

    if (const std::string misuse = StandardStreamMisuse(command, order.weightsOption);
        !misuse.empty()) {
        return UsageError(order.syntax, misuse, io);
    }
    const std::string& patterns = command.arguments[0];
    // Checked before the patterns are loaded: a clash between input and output ends the order
    // before any work is done.
    if (RunSavesOverAnInput(command, order.weightsOption, { patterns }, io)) {
        return kExitFileError;
    }
    auto sim = std::make_unique<Simulator>();
    if (!LoadPatterns(*sim, patterns, io)) {
        return kExitFileError;
    }
    SimulatorState& state = sim->state;
    std::optional<OrderOutputs> own;
    // own is filled only when the order brings no set; own.has_value() later tells TrainAndSave
    // whether saving falls to it.
    OrderOutputs& outputs = order.outputs != nullptr ? *order.outputs : own.emplace(io);
    StartFromRandomWeights(*sim, values, SeedOrClock(seed));
    if (command.Has(option::kSnapshot)) {
        // NextSnapshotName works on currentFile, so the pattern path goes there first and the
        // numbered name is read back from the same field.
        state.currentFile = patterns;
        NextSnapshotName(state);
        if (!outputs.AddWeights(*sim, state.currentFile)) {
            return kExitFileError;
        }
    }
    // Comes after the snapshot is added, so that AddWeights is given the weights as drawn, before
    // normalising.
    NormalizeWeights(*sim);
    return TrainAndSave(*sim, SeedOrClock(seed), command, order.weightsOption, order.history, true,
        outputs, own.has_value(), io);
}

// Unlike train, loads its files before it reads the schedule options, because the weight file
// supplies their defaults. The weights are neither redrawn nor normalised here.
int RunContinueCommand(const ParsedCommand& command, CliIo& io)
{
    if (const std::string misuse = StandardStreamMisuse(command, option::kOutput);
        !misuse.empty()) {
        return UsageError(ContinueSyntax(), misuse, io);
    }
    // Both files read are compared, so naming the starting weight file as the output too is
    // refused.
    if (RunSavesOverAnInput(
            command, option::kOutput, { command.arguments[0], command.arguments[1] }, io)) {
        return kExitFileError;
    }
    auto sim = std::make_unique<Simulator>();
    if (!LoadPatternsAndWeights(*sim, command.arguments[0], command.arguments[1], io)) {
        return kExitFileError;
    }
    SimulatorState& state = sim->state;
    const PretrainedMapValues fromFile = ContinuedTrainingValuesFrom(state);
    PretrainedMapValues values = fromFile;
    OptionReader read(command);
    // Here and below, an option that is not given falls back to the file's value, which must lie
    // in the same range; kFromWeightFile tells the reader where that value came from.
    values.deltaIterations = read.Float(
        option::kDeltaIterations, fromFile.deltaIterations, kIterationsRange, kFromWeightFile);
    values.totalIterations = read.Count(
        option::kIterations, fromFile.totalIterations, kIterationsRange, kFromWeightFile);
    values.epsilonIterations = read.Float(
        option::kEpsilonIterations, fromFile.epsilonIterations, kIterationsRange, kFromWeightFile);
    values.learningRate = read.Float(
        option::kLearningRate, fromFile.learningRate, kLearningRateRange, kFromWeightFile);
    values.radius = read.Float(option::kRadius, fromFile.radius, kRadiusRange, kFromWeightFile);
    const std::optional<int> seed = read.OptionalInt(option::kSeed, kSeedRange);
    // A schedule the file holds out of range is the file's fault, not the command line's.
    if (read.FallbackDamaged()) {
        ReportFailure(io, ShownInput(command.arguments[1]), read.Error());
        return kExitFileError;
    }
    if (read.Failed()) {
        return UsageError(ContinueSyntax(), read.Error(), io);
    }

    // The state takes the new schedule only after every value has passed its checks.
    ApplyPretrainedValues(state, values);
    OrderOutputs outputs(io);
    // False because no random weights were drawn, so a report's log is not told of any.
    return TrainAndSave(
        *sim, SeedOrClock(seed), command, option::kOutput, nullptr, false, outputs, true, io);
}

} // namespace nalvor
