// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/view_paint.h"

#include "core/simulator.h"
#include "display/activity_display.h"
#include "display/draw_surface.h"
#include "display/hit_map_display.h"
#include "display/recall_display.h"
#include "display/training_display.h"
#include "display/u_matrix_display.h"
#include "display/view_cursor.h"
#include "display/weight_analysis.h"
#include "engine/map_evaluation.h"
#include "engine/recall_activity.h"
#include "files/weight_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace nalvor {

namespace {

void BringTrainingMapUpToDate(Simulator& sim)
{
    SimulatorState& state = sim.state;
    if (state.weightsLoaded == 0) {
        state.lastError = ReadWeights(sim);
    }
    if (state.weightsLoaded == 1) {
        if (sim.results.winnersValid == 0) {
            EvaluateMap(sim);
        }
    } else {
        state.displayMode = kDisplayFailed;
    }
}

void BringActivityUpToDate(Simulator& sim)
{
    if (sim.results.activityValid == 0) {
        ComputeActivity(sim);
    }
    // Without weights the results belong to no map: show nothing rather than old labels.
    if (sim.results.activityValid == 0) {
        sim.state.displayMode = kDisplayFailed;
    }
}

// Before the recall display draws: the winner it labels.
void RecordRecallWinner(Simulator& sim)
{
    if (const std::optional<NeuronPosition> winner = RecallWinner(sim)) {
        sim.results.patternWinner[static_cast<std::size_t>(sim.state.currentPattern)] = *winner;
    }
}

// After a display that brought its data up to date on this paint.
void EndRecomputation(SimulatorState& state, ViewCursor& cursor)
{
    if (state.recomputeOnPaint == 1) {
        state.recomputeOnPaint = 0;
        cursor.ShowArrowCursor();
    }
}

} // namespace

DeviceRect CounterRegion(int clientWidth, int clientHeight)
{
    // Twenty pixels above the bottom edge cut into the last counter line in a client area under
    // about 384 pixels tall: there the region reaches down to that line's end, and two pixels
    // further for the font's rounding to whole pixels.
    constexpr int kRoundingPixels = 2;
    const int linesEnd =
        ((kLastCounterLine + kCounterLineHeight) * clientHeight + kLogicalHeight - 1)
            / kLogicalHeight
        + kRoundingPixels;
    return { (2 * clientWidth) / 3, (2 * clientHeight) / 3, clientWidth,
        std::min(clientHeight, std::max(clientHeight - 20, linesEnd)) };
}

void BringDisplayUpToDate(Simulator& sim, ViewCursor& cursor)
{
    SimulatorState& state = sim.state;
    if (state.recomputeOnPaint != 1) {
        return;
    }
    if (state.displayMode != kDisplayPatternRecall) {
        cursor.ShowWaitCursor();
    }
    switch (state.displayMode) {
    case kDisplayAllPatterns:
        BringTrainingMapUpToDate(sim);
        break;
    case kDisplayMaxActivity:
        BringActivityUpToDate(sim);
        break;
    case kDisplayTraining:
        EvaluateMap(sim);
        break;
    default:
        break;
    }
}

void DrawSelectedDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor)
{
    SimulatorState& state = sim.state;
    switch (state.displayMode) {
    case kDisplayAllPatterns:
    case kDisplayTraining:
        DrawTrainingDisplay(sim, surface);
        EndRecomputation(state, cursor);
        break;
    case kDisplayWeightAnalysis:
        DrawWeightAnalysis(sim, surface);
        EndRecomputation(state, cursor);
        break;
    case kDisplayPatternRecall:
        RecordRecallWinner(sim);
        DrawRecallDisplay(sim, surface);
        break;
    case kDisplayMaxActivity:
        DrawActivityDisplay(sim, surface);
        // The maximum-activity display ends the recall that asked for it.
        state.runState = kRunIdle;
        EndRecomputation(state, cursor);
        break;
    case kDisplayUMatrix:
        DrawUMatrixDisplay(sim, surface);
        EndRecomputation(state, cursor);
        break;
    case kDisplayHitMap:
        DrawHitMapDisplay(sim, surface);
        EndRecomputation(state, cursor);
        break;
    default:
        break;
    }
}

void PaintDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor)
{
    BringDisplayUpToDate(sim, cursor);
    DrawSelectedDisplay(sim, surface, cursor);
}

} // namespace nalvor
