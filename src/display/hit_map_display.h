// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

namespace nalvor {

struct Simulator;
struct MapDescription;

// The fill of a neuron that wins count of the patterns, most being the largest count of the
// map: white without hits, darker with more, the darkest on paper black.
Rgb HitShade(int count, int most, int printing);

// Every neuron's square with the number of patterns it wins, filled darker with more hits, an
// empty neuron white and blank; beside the map the number of patterns, of neurons that win
// none and the most hits of one neuron.
void DrawHitMapDisplay(const Simulator& sim, DrawSurface& surface);
void DescribeHitMapDisplay(const Simulator& sim, MapDescription& description);

} // namespace nalvor
