// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/field_ranges.h"
#include "display/draw_surface.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace nalvor {

struct Simulator;
class RunHistory;

// How long each frame of a training animation stays, for nalvor-cli animate, the window and the
// page.
inline constexpr IntegerRange kAnimationDelayRange { 10, 60000 };
inline constexpr int kDefaultAnimationDelayMs = 200;
// The end of the run stays a while before the animation starts again.
inline constexpr int kLastAnimationFrameMs = 2000;

// The side of a frame in pixels: every frame is held in memory as it is painted.
inline constexpr IntegerRange kAnimationSideRange { 1, 4096 };

// What an animation is made with, as nalvor-cli animate's options give it, with their defaults:
// the logical space's size, the screen's colours.
struct AnimationValues
{
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    int delayMs = kDefaultAnimationDelayMs;
    bool printColours = false;
};

// The delay of frame `index` of `count` frames, in the GIF's hundredths of a second.
inline int AnimationFrameDelay(int delayMs, std::size_t index, std::size_t count)
{
    const int shown = index + 1 == count ? std::max(delayMs, kLastAnimationFrameMs) : delayMs;
    return (shown + 5) / 10;
}

// The training display at every frame of the history, in order, as the window drew it then, with
// its delay in the GIF's hundredths of a second: addFrame draws each into the animation. False
// at the first frame that addFrame refuses.
bool AddHistoryFrames(const RunHistory& history, int delayMs, bool printColours,
    const std::function<bool(Simulator& frame, int delayCentiseconds)>& addFrame);

} // namespace nalvor
