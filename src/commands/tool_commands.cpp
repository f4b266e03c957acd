// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/shell/file_dialogs.h"
#include "core/simulator.h"
#include "files/label_file.h"

namespace nalvor {

namespace {

// Switches the window to the analysis displays and reads labels for the patterns. The display
// commands first check that the data they need is there, and change the display only when every
// check has passed.
void ShowDisplay(SimulatorState& state, ShellUi& ui, int displayMode)
{
    state.displayMode = displayMode;
    state.recomputeOnPaint = 1;
    ui.RepaintAll();
}

// The patterns that the recall would ask for when none are loaded; whether they are there.
bool RecallPatternsReady(Simulator& sim, ShellUi& ui)
{
    // The absence of an error does not prove that there are patterns, so patternsLoaded is tested
    // as well.
    ChoosePatternsIfNone(sim, ui, kRecallPatternsDialog, PromptTone::With);
    return !ReportErrorAndBlankView(sim, ui) && sim.state.patternsLoaded != 0;
}

} // namespace

void UMatrixCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (AnalysisWeightsReady(sim, ui)) {
        ShowDisplay(sim.state, ui, kDisplayUMatrix);
    }
}

void HitMapCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    // The order matters: a failed check skips those after it, so the shapes are compared only once
    // both patterns and weights are ready.
    if (RecallPatternsReady(sim, ui) && AnalysisWeightsReady(sim, ui, WeightsUse::WithPatterns)
        && ShapesAgree(sim, ui)) {
        SetAllTypes(sim.state, 1);
        ShowDisplay(sim.state, ui, kDisplayHitMap);
    }
}

void PatternLabelsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (!RecallPatternsReady(sim, ui)) {
        return;
    }
    // Kept in a named string because the dialog spec holds only a view of it, which must stay
    // valid during ChooseFile.
    const std::string beside = LabelFileBeside(sim.state.inMemory.patternFile);
    const std::optional<std::string> path =
        ui.ChooseFile({ false, kLabelsDialogTitle, kLabelFilter, beside, {} });
    if (!path) {
        return;
    }
    if (const LabelFileResult read = ReadLabels(sim, *path); !read.Ok()) {
        ui.ShowMessage(read.message);
    }
}

} // namespace nalvor
