// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

namespace nalvor {

// The printed page draws a logical unit as three device units. A hatch is eight device units
// apart on any device, so files drawn at this scale keep the printed page's hatches.
inline constexpr int kPrintedUnitsPerLogical = 3;
inline constexpr int kPrintedWidth = kPrintedUnitsPerLogical * kLogicalWidth;
inline constexpr int kPrintedHeight = kPrintedUnitsPerLogical * kLogicalHeight;

} // namespace nalvor
