// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "core/limits.h"
#include "engine/map_evaluation.h"

#include <array>

namespace nalvor {

struct Simulator;

using NeuronCountTable = std::array<std::array<int, kMaxMapY>, kMaxMapX>; // [x][y]

struct NeuronHits
{
    PatternWinners winners {}; // none for a pattern that does not take part
    NeuronCountTable count {};
    int patterns = 0; // the patterns counted: those whose type takes part
    int emptyNeurons = 0; // the neurons of the map that win none of them
    int most = 0; // the largest count of one neuron
};

// How many of the patterns that take part each neuron wins, the winners as EvaluateMap finds
// them on the weights held now.
NeuronHits CountHits(const Simulator& sim);

} // namespace nalvor
