// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct MapDescription;
class DrawSurface;
struct Rgb;

// The colour of the number of a pattern of this type on the maximum-activity map.
Rgb ActivityLabelColour(const SimulatorState& state, int type);
// The label of pattern k (from 0) of this type there: its number, and with the palette of any
// colour vision its type's letter too, so that the type is not told by colour alone.
std::string ActivityLabel(const SimulatorState& state, int k, int type);

// For every neuron the nearest pattern and the one it cannot tell apart from it, with the
// range of distances, the discrimination factor and the type legend.
void DrawActivityDisplay(const Simulator& sim, DrawSurface& surface);
void DescribeActivityDisplay(const Simulator& sim, MapDescription& description);

} // namespace nalvor
