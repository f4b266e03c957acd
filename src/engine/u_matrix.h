// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "core/limits.h"

#include <array>

namespace nalvor {

struct Simulator;

using NeuronValueTable = std::array<std::array<double, kMaxMapY>, kMaxMapX>; // [x][y]

// The distance between the weight vectors of two neurons, in the map's own measure.
double NeuronDistance(const Simulator& sim, NeuronPosition a, NeuronPosition b);

// Per neuron, the mean distance to its neighbours left, right, above and below on the map;
// 0 for a neuron without neighbours.
NeuronValueTable ComputeUMatrix(const Simulator& sim);

// The smallest and largest U-value of the map's neurons.
struct ValueRange
{
    double low = 0.0;
    double high = 0.0;
};
ValueRange UMatrixRange(const Simulator& sim, const NeuronValueTable& values);

} // namespace nalvor
