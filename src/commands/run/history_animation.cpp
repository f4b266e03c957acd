// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/history_animation.h"

#include "commands/run/run_history.h"
#include "core/simulator.h"

#include <memory>

namespace nalvor {

// Redraws the kept frames in order, each into a newly made Simulator, and hands them to addFrame;
// an empty history adds none and returns true.
bool AddHistoryFrames(const RunHistory& history, int delayMs, bool printColours,
    const std::function<bool(Simulator& frame, int delayCentiseconds)>& addFrame)
{
    for (std::size_t i = 0; i < history.FrameCount(); ++i) {
        auto frame = std::make_unique<Simulator>();
        history.ShowFrame(i, *frame);
        frame->state.printing = printColours ? 1 : 0;
        // With delayMs 200 the last frame gets 200 hundredths and the others 20.
        if (!addFrame(*frame, AnimationFrameDelay(delayMs, i, history.FrameCount()))) {
            return false;
        }
    }
    return true;
}

} // namespace nalvor
