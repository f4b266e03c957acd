// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_quality.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"
#include "engine/neuron_search.h"

#include <algorithm>
#include <memory>

namespace nalvor {

namespace {

// Squared grid distance of a diagonal neighbour.
constexpr int kNeighbourD2 = 2;

// Splits each index back into x and y. Neurons (2, 3) and (3, 4) give 1 + 1 = 2 and are adjacent;
// (2, 3) and (4, 3) give 4 and are not.
bool Adjacent(int a, int b)
{
    const int dx = a / kMaxMapY - b / kMaxMapY;
    const int dy = a % kMaxMapY - b % kMaxMapY;
    return dx * dx + dy * dy <= kNeighbourD2;
}

MapQuality MeasureWeights(const Simulator& sim, const WeightMap& weights, VectorPath path)
{
    const MapExtent extent = ActiveExtent(sim.state);
    // Without patterns the means below would divide by zero; the default result has both errors at
    // 0.
    if (extent.patternCount == 0) {
        return {};
    }
    const auto working = std::make_unique<WorkingWeights>();
    CopyWorkingWeights(path, weights, extent, *working);
    double distanceSum = 0.0;
    int errors = 0;
    // The same search as the map evaluation's, keeping the runner-up as well; the sum goes in
    // pattern order.
    MeasurePatterns(path, *working, extent, sim.patternSet, sim.state.missingAbove,
        sim.state.distanceMeasure, [&](int /*p*/, const NeuronDistances& measured) {
            const NearestTwo nearest = NearestTwoIndices(path, measured, extent, kFarDistance);
            // A negative index means that no neuron was found and cannot index the distances, so
            // entry 0 stands in.
            distanceSum += measured[std::max(nearest.first, 0)];
            // The runner-up is tested first, because Adjacent can only split real indices.
            if (nearest.second >= 0 && !Adjacent(nearest.first, nearest.second)) {
                ++errors;
            }
        });
    // The cast keeps the fraction: 3 errors in 12 patterns give 0.25, where integer division would
    // give 0.
    return { distanceSum / extent.patternCount, static_cast<double>(errors) / extent.patternCount };
}

} // namespace

MapQuality MeasureMapQuality(const Simulator& sim)
{
    return MeasureMapQuality(sim, FastestVectorPath());
}

MapQuality MeasureMapQuality(const Simulator& sim, VectorPath path)
{
    return MeasureWeights(sim, sim.weightMap, path);
}

MapQuality MeasureMapQuality(const Simulator& sim, const WeightMap& weights)
{
    return MeasureWeights(sim, weights, FastestVectorPath());
}

} // namespace nalvor
