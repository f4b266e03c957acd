// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "engine/neuron_kernels.h"

#include <optional>

namespace nalvor {

struct MapExtent;

// Distances from here on count as no match at all.
inline constexpr double kFarDistance = 1e10;

// The first neuron in scan order with the smallest distance below kFarDistance, if any.
std::optional<NeuronPosition> NearestNeuron(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent);

} // namespace nalvor
