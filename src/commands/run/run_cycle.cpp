// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/run_cycle.h"

#include "commands/command_steps.h"
#include "commands/run/training_observer.h"
#include "commands/shell/file_dialogs.h"
#include "commands/shell/report_error.h"
#include "commands/shell/shell_texts.h"
#include "commands/shell/shell_ui.h"
#include "core/error_codes.h"
#include "core/number_text.h"
#include "core/simulator.h"
#include "engine/map_evaluation.h"
#include "engine/map_quality.h"
#include "engine/train_iteration.h"
#include "files/weight_file.h"

namespace nalvor {

namespace {

void TellRefreshed(const Simulator& sim, ShellUi& ui)
{
    if (TrainingObserver* training = ui.Training()) {
        training->MapRefreshed(sim);
    }
}

void RedrawMap(Simulator& sim, ShellUi& ui)
{
    if (ui.DrawsMap()) {
        EvaluateMap(sim);
    }
    sim.state.displayMode = kDisplayTraining;
    ui.RepaintAll();
}

void StartRun(Simulator& sim, ShellUi& ui)
{
    if (ShapesDiffer(sim.state)) {
        sim.state.lastError = kErrShapesDiffer;
        sim.state.runState = kRunIdle;
        ReportLastError(sim, ui);
        return;
    }
    const std::uint16_t seed = ui.ClockSeed();
    // Training changes the map: no file holds it until it is saved.
    sim.state.inMemory.weightFile.clear();
    BeginTrainingRun(sim, seed);
    if (TrainingObserver* training = ui.Training()) {
        training->RunStarted(sim, seed);
    }
    RedrawMap(sim, ui);
    sim.state.runState = kRunTraining;
    TellRefreshed(sim, ui);
}

// What a sighted student reads off the curve at the end of a run.
std::string MapErrorsText(const Simulator& sim)
{
    constexpr int kDecimals = 4;
    const MapQuality quality = MeasureMapQuality(sim);
    return "Error de cuantificación " + FixedText(quality.quantizationError, kDecimals)
        + "; error topográfico " + FixedText(quality.topographicError, kDecimals);
}

void EndRun(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    state.snapshotNumber = 0;
    RedrawMap(sim, ui);
    TellRefreshed(sim, ui);
    ui.Tone(kSignalFrequency, kSignalMs);
    ui.ShowMessage(kTrainingDoneMessage);
    ui.Announce(MapErrorsText(sim));
    // Cleared before the save, so that the file records a schedule that has run out: training
    // continued from it starts at the last epsilon and delta.
    state.deltaIterations = 0.0;
    state.epsilonIterations = 0.0;
    if (const auto path = ui.ChooseFile(kSaveWeightsDialog)) {
        state.currentFile = *path;
        state.lastError = WriteWeights(sim);
        if (state.lastError == kOk) {
            TellWritten(ui, kWeightsWritten, *path);
        }
    }
    ReportLastError(sim, ui);
    state.runState = kRunIdle;
}

void TrainOneIteration(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    if (IterationSource* source = ui.Iterations()) {
        source->Train(sim);
    } else {
        TrainIteration(sim);
    }
    if (TrainingObserver* training = ui.Training()) {
        training->IterationTrained(sim);
    }
    if (state.beepEnabled != 0) {
        ui.Tone(kTickFrequency, kTickMs);
    }
    const bool refresh =
        IsRefresh(static_cast<int>(state.iteration), state.refreshEvery, state.totalIterations);
    if (refresh) {
        RedrawMap(sim, ui);
    } else {
        state.displayMode = kDisplayTraining;
        ui.RepaintCounters();
    }
    state.iteration += 1.0;
    // The window paints after the step, with the counter already moved on.
    if (refresh) {
        TellRefreshed(sim, ui);
    }
    if (static_cast<int>(state.iteration) >= state.totalIterations) {
        EndRun(sim, ui);
    }
}

} // namespace

// A refreshEvery of 0 would divide by zero; it then refreshes only at the first iteration.
bool IsRefresh(int n, int refreshEvery, int totalIterations)
{
    const bool due = refreshEvery != 0 ? n % refreshEvery == 0 : n == 0;
    return due && n < totalIterations;
}

void RunCycleStep(Simulator& sim, ShellUi& ui)
{
    switch (sim.state.runState) {
    case kRunRequested:
        StartRun(sim, ui);
        break;
    case kRunTraining:
        TrainOneIteration(sim, ui);
        break;
    default:
        break;
    }
}

} // namespace nalvor
