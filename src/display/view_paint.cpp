// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/view_paint.h"

#include "core/simulator.h"
#include "display/display_table.h"
#include "display/draw_surface.h"
#include "display/training_display.h"
#include "display/view_cursor.h"

#include <algorithm>

namespace nalvor {

namespace {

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
    const SimulatorState& state = sim.state;
    if (state.recomputeOnPaint != 1) {
        return;
    }
    const DisplayRow* display = DisplayOf(state.displayMode);
    if (display == nullptr || display->recomputes) {
        cursor.ShowWaitCursor();
    }
    if (display != nullptr && display->compute != nullptr) {
        display->compute(sim);
    }
}

void DrawSelectedDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor)
{
    const DisplayRow* display = DisplayOf(sim.state.displayMode);
    if (display == nullptr) {
        return;
    }
    display->draw(sim, surface);
    if (display->recomputes) {
        EndRecomputation(sim.state, cursor);
    }
}

void PaintDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor)
{
    BringDisplayUpToDate(sim, cursor);
    DrawSelectedDisplay(sim, surface, cursor);
}

} // namespace nalvor
