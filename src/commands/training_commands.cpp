// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/fields/parameter_contract.h"
#include "commands/recall_commands.h"
#include "commands/run/training_observer.h"
#include "commands/shell/file_dialogs.h"
#include "commands/shell/parameter_dialogs.h"
#include "commands/shell/report_error.h"
#include "commands/shell/shell_texts.h"
#include "commands/shell/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_evaluation.h"
#include "engine/weight_init.h"
#include "files/weight_file.h"

#include <algorithm>

namespace nalvor {

namespace {

// Starts, adjusts and aborts training runs, and handles the refresh, sound and next-pattern
// commands. The two start commands obtain patterns, confirm the parameters in a dialog and set
// runState to kRunRequested; they train nothing themselves. Failures travel in lastError, which
// ReportLastError shows and clears.
void StartFromRandomWeights(Simulator& sim, ShellUi& ui)
{
    // Read once, so that the observer is told the same seed that drew the weights.
    const std::uint16_t seed = ui.ClockSeed();
    RandomizeWeights(sim, seed);
    NextSnapshotName(sim.state);
    // The snapshot keeps the weights before normalisation; a run starts even without it.
    static_cast<void>(WriteWeights(sim));
    NormalizeWeights(sim);
    if (TrainingObserver* training = ui.Training()) {
        training->RandomWeightsDrawn(sim, seed);
    }
    sim.state.runState = kRunRequested;
}

// Whether a trained map was read; a refused file has been reported.
bool ChooseAndReadTrainedMap(Simulator& sim, ShellUi& ui)
{
    PromptWithTone(ui, kChooseWeightsMessage);
    // A cancelled choice returns without setting an error, so the caller ends without a message.
    if (!ChooseCurrentFile(sim.state, ui, kTrainingWeightsDialog, AlsoPatternFile::No)) {
        return false;
    }
    // Stored in the state because ReportLastError looks for it there. It is cleared when shown, so
    // the caller's own ReportLastError does not repeat it.
    sim.state.lastError = ReadWeightsForPatterns(sim);
    if (sim.state.lastError != kOk) {
        ReportLastError(sim, ui);
        return false;
    }
    return true;
}

} // namespace

void RandomWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    ChoosePatternsIfNone(sim, ui, kTrainingPatternsDialog, PromptTone::Without);
    SimulatorState& state = sim.state;
    if (state.lastError == kOk && state.patternsLoaded != 0) {
        RandomWeightsValues values;
        // The state takes the values only after confirmation; cancelling requests no run.
        if (dialogs.RunRandomWeightsDialog(values)) {
            SetAllTypes(state, 1);
            ApplyRandomWeightsValues(state, values);
            StartFromRandomWeights(sim, ui);
        }
    }
    ReportLastError(sim, ui);
}

void TrainedFileCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    ChoosePatternsIfNone(sim, ui, kTrainingPatternsDialog, PromptTone::With);
    SimulatorState& state = sim.state;
    // The trained map is asked for last, once the patterns are there, because it is read to go
    // with them.
    if (state.lastError == kOk && state.patternsLoaded != 0 && ChooseAndReadTrainedMap(sim, ui)) {
        // Built after the map has been read, so the dialog starts from the state as that reading
        // left it.
        PretrainedMapValues values = ContinuedTrainingValuesFrom(state);
        if (dialogs.RunPretrainedMapDialog(values)) {
            SetAllTypes(state, 1);
            ApplyPretrainedValues(state, values);
            state.runState = kRunRequested;
            state.recomputeOnPaint = 1;
        }
    }
    ReportLastError(sim, ui);
}

void AbortCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    SimulatorState& state = sim.state;
    // Ending a recall goes back to the first pattern and the training display, and leaves the
    // iteration counts alone.
    if (state.runState == kRunRecall) {
        state.currentPattern = 0;
        state.recallAtLast = 0;
        state.displayMode = kDisplayTraining;
    } else {
        // A run that has not started yet has done none of the iterations still counted from
        // the last one; and no count of iterations to go falls below zero.
        const double done = state.runState == kRunTraining ? state.iteration : 0.0;
        TrainingObserver* training = ui.Training();
        // Told before the counters change below, so the observer still sees the iteration at which
        // the run stopped.
        if (training != nullptr && state.runState == kRunTraining) {
            training->RunAborted(sim);
        }
        // With 500 iterations to go and 120 done, 380 remain; with 100 to go, the result is 0 and
        // not -20.
        state.deltaIterations = std::max(0.0, state.deltaIterations - done);
        state.epsilonIterations = std::max(0.0, state.epsilonIterations - done);
        state.iteration = 0.0;
        PromptWithTone(ui, kAbortingMessage);
    }
    // Set last, because the branches above still need to know which state was interrupted.
    state.runState = kRunIdle;
}

void RefreshCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    SetAllTypes(sim.state, 1);
    // The map is evaluated before the repaint, so the display shows current results.
    EvaluateMap(sim);
    sim.state.displayMode = kDisplayAllPatterns;
    ui.RepaintAll();
}

void SoundCommand(Simulator& sim, ShellUi& /*ui*/, ParameterDialogs& /*dialogs*/)
{
    // Any value other than 0 counts as on and becomes 0.
    sim.state.beepEnabled = sim.state.beepEnabled == 0 ? 1 : 0;
}

void ParametersOrNextCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    // One command with two uses: during a recall it moves to the next pattern and opens no dialog.
    if (sim.state.runState == kRunRecall) {
        ShowNextPattern(sim, ui);
        return;
    }
    PretrainedMapValues values = PretrainedValuesFrom(sim.state);
    // Unlike TrainedFileCommand, this leaves runState alone, so new values neither start nor stop
    // a run.
    if (dialogs.RunPretrainedMapDialog(values)) {
        ApplyPretrainedValues(sim.state, values);
    }
}

} // namespace nalvor
