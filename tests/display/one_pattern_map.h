// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"

namespace nalvor {

// A 2 x 1 map of two components and one pattern, (0.5, 0.5), which neuron (1, 0) holds exactly;
// no threshold, as a file without one reads.
inline void SetOnePatternOnTwoNeurons(Simulator& sim)
{
    SimulatorState& state = sim.state;
    state.missingAbove = 1e35F;
    state.mapX = 2;
    state.mapY = 1;
    state.inputCols = 2;
    state.inputRows = 1;
    state.patternCount = 1;
    auto& pattern = sim.patternSet.patterns[0];
    pattern[0][0] = 0.5F;
    pattern[1][0] = 0.5F;
    auto& w = sim.weightMap.weights;
    w[0][0][1][0] = 0.5F;
    w[1][0][1][0] = 0.5F;
}

} // namespace nalvor
