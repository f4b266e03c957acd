// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"
#include "simulator_fixture.h"

namespace nalvor {

// A 2 x 1 map of two components and one pattern, (0.5, 0.5), which neuron (1, 0) holds exactly;
// no threshold, as a file without one reads.
inline void SetOnePatternOnTwoNeurons(Simulator& sim)
{
    sim.state.missingAbove = kNoMissingThreshold;
    test::SetShape(sim.state, 2, 1, 2, 1);
    sim.state.patternCount = 1;
    test::SetPattern(sim, 0, { 0.5F, 0.5F });
    test::SetNeuron(sim, 1, 0, { 0.5F, 0.5F });
}

} // namespace nalvor
