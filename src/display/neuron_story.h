// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"

#include <optional>
#include <string>

namespace nalvor {

struct Simulator;

// A neuron of the display on screen and the logical rectangle that stands for it.
struct NeuronSpot
{
    NeuronPosition neuron;
    int left = 0;
    int top = 0;
    int right = 0; // excluded
    int bottom = 0; // excluded
    int component = -1; // the small map's component (from 0) in the weight analysis, else -1
};

// The neuron under the logical point in the map display that displayMode selects, if any:
// its grid cell in the displays of the grid, its square in the topmost small map of the
// weight analysis. None without weights, while printing, or for a display of no map.
std::optional<NeuronSpot> NeuronAt(const Simulator& sim, int x, int y);

// The spot of a neuron of the map, as NeuronAt would find it under the pointer, for the
// keyboard's cursor: in the weight analysis the first small map's. None where NeuronAt finds
// none, and for a neuron outside the map.
std::optional<NeuronSpot> SpotOf(const Simulator& sim, NeuronPosition neuron);

// The lines that tell of one neuron: "Neurona (x, y)", its U-value, with patterns loaded its
// hits and the numbers (and names) of the patterns it wins, and its first weights.
std::string NeuronStory(const Simulator& sim, NeuronPosition neuron);

// The story of the neuron of a spot; over a small map of the weight analysis of an imported
// file it ends with the component that the map shows, "relleno" for a slot that only pads.
std::string SpotStory(const Simulator& sim, const NeuronSpot& spot);

} // namespace nalvor
