// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "core/limits.h"
#include "engine/neuron_kernels.h"
#include "engine/vector_path.h"

#include <array>
#include <optional>

namespace nalvor {

struct Simulator;

// Finds the winning neuron of every loaded pattern.
void EvaluateMap(Simulator& sim);

// The same on the given path, which the processor must support.
void EvaluateMap(Simulator& sim, VectorPath path);

// Entry p: the winner of pattern p, or none when no neuron comes nearer than any distance.
using PatternWinners = std::array<std::optional<NeuronPosition>, kMaxPatterns>;

// The winners that EvaluateMap finds, without touching the results of the simulator.
void FindWinners(const Simulator& sim, VectorPath path, PatternWinners& winners);

// The distance of pattern p from every neuron as the winner search measures it, the components
// that the pattern lacks left out, at x * kMaxMapY + y.
void MeasurePattern(const Simulator& sim, int p, NeuronDistances& distances);

} // namespace nalvor
