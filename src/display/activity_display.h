// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
struct SimulatorState;
class DrawSurface;
struct Rgb;

// The colour of the number of a pattern of this type on the maximum-activity map.
Rgb ActivityLabelColour(const SimulatorState& state, int type);

// For every neuron the nearest pattern and the one it cannot tell apart from it, with the
// range of distances, the discrimination factor and the type legend.
void DrawActivityDisplay(const Simulator& sim, DrawSurface& surface);

} // namespace nalvor
