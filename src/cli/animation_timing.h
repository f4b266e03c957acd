// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/field_ranges.h"

#include <algorithm>
#include <cstddef>

namespace nalvor {

// How long each frame of a training animation stays, for nalvor-cli animate and the page.
inline constexpr IntegerRange kAnimationDelayRange { 10, 60000 };
inline constexpr int kDefaultAnimationDelayMs = 200;
// The end of the run stays a while before the animation starts again.
inline constexpr int kLastAnimationFrameMs = 2000;

// The delay of frame `index` of `count` frames, in the GIF's hundredths of a second.
inline int AnimationFrameDelay(int delayMs, std::size_t index, std::size_t count)
{
    const int shown = index + 1 == count ? std::max(delayMs, kLastAnimationFrameMs) : delayMs;
    return (shown + 5) / 10;
}

} // namespace nalvor
