// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/vector_path.h"

namespace nalvor {

struct Simulator;
struct WeightMap;

struct MapQuality
{
    // The mean distance of each loaded pattern to its winning neuron.
    double quantizationError = 0.0;
    // The share of loaded patterns whose nearest and second-nearest neurons are not neighbours
    // on the grid, diagonal neighbours counting as neighbours. A map of one neuron has no second
    // neuron and so no error.
    double topographicError = 0.0;
};

// Both errors of the map in memory, 0 without patterns. The winners are the map evaluation's; a
// pattern that no neuron comes near counts its distance to neuron (0, 0), as it does in a map
// just read from a file.
MapQuality MeasureMapQuality(const Simulator& sim);
MapQuality MeasureMapQuality(const Simulator& sim, VectorPath path);
// The same for other weights of the same map.
MapQuality MeasureMapQuality(const Simulator& sim, const WeightMap& weights);

} // namespace nalvor
