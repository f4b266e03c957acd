// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace nalvor {

struct Simulator;
class GifAnimation;

// Adds the display that the state selects as the animation's next frame, of the animation's
// size: painted as render paints a PNG, but with texts whose edges are not smoothed, so that
// the frame holds only the few colours the display draws with and the GIF keeps them exactly.
// False when the frame cannot be added.
[[nodiscard]] bool AddDisplayFrame(
    GifAnimation& animation, Simulator& sim, QSize size, int delayCentiseconds);

} // namespace nalvor
