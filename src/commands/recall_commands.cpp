// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/recall_commands.h"

#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/fields/parameter_contract.h"
#include "commands/shell/file_dialogs.h"
#include "commands/shell/parameter_dialogs.h"
#include "commands/shell/shell_texts.h"
#include "core/error_codes.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "files/weight_file.h"

namespace nalvor {

namespace {

// The pattern must be an index from 0 to patternCount - 1. Nothing is checked here, and a
// currentPattern still at -1 would turn into a huge index.
bool PatternShown(const Simulator& sim, int pattern)
{
    return TypeEnabled(sim.state, sim.patternSet.patternTypes[static_cast<std::size_t>(pattern)]);
}

void RecallAllPatterns(SimulatorState& state)
{
    state.recomputeOnPaint = 1;
    state.displayMode = kDisplayAllPatterns;
}

void StartPatternByPatternRecall(Simulator& sim)
{
    SimulatorState& state = sim.state;
    // One before the first pattern, because the loop below advances before it looks.
    state.currentPattern = -1;
    // The weights may so far be only a chosen file name, so they are read here, at the last
    // moment.
    if (state.weightsLoaded == 0) {
        state.lastError = ReadWeights(sim);
    }
    // Without weights there is nothing to recall: the failed read is reported instead.
    if (state.weightsLoaded == 0) {
        return;
    }
    // Stops at the first pattern whose type is enabled: if pattern 0 is hidden and 1 is shown,
    // currentPattern ends at 1. The counter bounds the search, so with none shown it ends on the
    // last pattern.
    for (int tried = 0; tried < state.patternCount; ++tried) {
        ++state.currentPattern;
        if (PatternShown(sim, state.currentPattern)) {
            break;
        }
    }
    state.displayMode = kDisplayPatternRecall;
    // The recall state lasts across commands until ShowNextPattern sets it back to idle.
    state.runState = kRunRecall;
}

void RecallMaximumActivity(Simulator& sim, ParameterDialogs& dialogs)
{
    const std::optional<float> discrimination = dialogs.RunDiscriminationDialog();
    if (!discrimination) {
        return;
    }
    SimulatorState& state = sim.state;
    state.recomputeOnPaint = 1;
    // The stored activity is dropped only when the number really changes. The comparison is made
    // in double, so a stored 0.1 differs from the dialog's 0.1F and counts as a change once; after
    // that the stored value is the widened float and compares equal.
    if (static_cast<double>(*discrimination) != state.discrimination) {
        state.discrimination = *discrimination;
        sim.results.activityValid = 0;
    }
    state.displayMode = kDisplayMaxActivity;
}

void RecallInFormat(Simulator& sim, ParameterDialogs& dialogs, int format)
{
    // With no pattern loaded the pattern-by-pattern recall has nothing to step through.
    if (format == kRecallAllPatterns
        || (format == kRecallPatternByPattern && sim.state.patternCount == 0)) {
        RecallAllPatterns(sim.state);
    } else if (format == kRecallPatternByPattern) {
        StartPatternByPatternRecall(sim);
    } else {
        RecallMaximumActivity(sim, dialogs);
    }
}

// Whether the recall may go on to its format dialog; the weights are read later, and refused
// now, leaving the refusal in lastError, when they are for patterns of another shape.
bool ChooseRecallWeightsIfNone(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    if (state.weightsLoaded == 0) {
        PromptWithTone(ui, kChooseWeightsMessage);
        if (!ChooseCurrentFile(state, ui, kRecallWeightsDialog, AlsoPatternFile::No)) {
            return false;
        }
        // The chosen weights are not in memory yet, so the file itself is compared with the
        // patterns; the other branch can compare the shapes already in the state.
        if (!WeightFileFitsPatterns(sim)) {
            state.lastError = kErrShapesDiffer;
            return false;
        }
    } else if (ShapesDiffer(state)) {
        state.lastError = kErrShapesDiffer;
        return false;
    }
    return true;
}

} // namespace

void RecallCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    SimulatorState& state = sim.state;
    // Patterns and weights of different shapes make no recall: nothing changes.
    if (!ShapesAgree(sim, ui)) {
        return;
    }
    SetAllTypes(state, 0);
    ChoosePatternsIfNone(sim, ui, kRecallPatternsDialog, PromptTone::With);
    if (state.lastError == kOk && state.patternsLoaded != 0 && ChooseRecallWeightsIfNone(sim, ui)) {
        if (const std::optional<int> format = dialogs.RunRecallFormatDialog()) {
            // Has to come before the recall starts: the types were switched off above, and the
            // search for the first pattern to show stops only at an enabled type.
            SetAllTypes(state, 1);
            RecallInFormat(sim, dialogs, *format);
            // Catches a weight read that failed while the recall was starting, so that no repaint
            // is asked for after it.
            if (!ReportErrorAndBlankView(sim, ui)) {
                state.recomputeOnPaint = 1;
                ui.RepaintAll();
            }
        }
    }
    ReportErrorAndBlankView(sim, ui);
}

// The last pattern needs a call of its own before the recall ends, and recallAtLast remembers that
// it is on view. With three shown patterns and the recall at 0, the first call shows 1, the second
// shows 2 and sets the flag, and the third skips the search, clears the flag and goes idle.
void ShowNextPattern(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    const int count = state.patternCount;
    if (state.currentPattern < count && state.recallAtLast == 0) {
        while (state.currentPattern < count - 1) {
            ++state.currentPattern;
            if (PatternShown(sim, state.currentPattern)) {
                state.displayMode = kDisplayPatternRecall;
                ui.RepaintAll();
                break;
            }
        }
    }
    if (state.currentPattern == count - 1) {
        // The test on count comes first because with no patterns currentPattern is -1, which also
        // equals count - 1. A hidden last pattern ends the recall in this same call.
        if (count > 0 && PatternShown(sim, state.currentPattern) && state.recallAtLast == 0) {
            state.recallAtLast = 1;
        } else {
            state.recallAtLast = 0;
            state.displayMode = kDisplayAllPatterns;
            state.runState = kRunIdle;
            ui.RepaintAll();
        }
    }
}

void AnalysisCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs)
{
    if (!AnalysisWeightsReady(sim, ui)) {
        return;
    }
    SimulatorState& state = sim.state;
    const std::optional<SaturationValues> saturation = dialogs.RunSaturationDialog();
    if (!saturation) {
        return;
    }
    // Reached only when the dialog was accepted, so a cancelled one leaves the saturations and the
    // display as they were.
    ApplySaturationValues(state, *saturation);
    state.displayMode = kDisplayWeightAnalysis;
    state.recomputeOnPaint = 1;
    ui.RepaintAll();
}

} // namespace nalvor
