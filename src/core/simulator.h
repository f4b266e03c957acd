// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "core/pattern_labels.h"
#include "core/pattern_set.h"
#include "core/random_generator.h"
#include "core/simulator_state.h"
#include "core/weight_map.h"

namespace nalvor {

// Everything the simulator works on, with fixed capacities; the program creates exactly one.
struct Simulator
{
    SimulatorState state;
    PatternSet patternSet;
    WeightMap weightMap;
    EngineResults results;
    RandomGenerator random;
    PatternLabels labels;
};

} // namespace nalvor
