// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"
#include "core/pattern_set.h"
#include "core/weight_map.h"
#include "engine/vector_path.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace nalvor {

struct MapExtent;

inline constexpr int kMaxComponents = kMaxInputCols * kMaxInputRows;
inline constexpr int kMaxNeurons = kMaxMapX * kMaxMapY;

// The components that take part in one comparison, in the order every neuron sums them.
struct ActiveComponents
{
    std::array<int, kMaxComponents> plane {}; // col * kMaxInputRows + row
    std::array<double, kMaxComponents> value {};
    int count = 0;
};

// The components of v that the mask pattern does not lack, col by col, row fastest.
ActiveComponents SelectComponents(
    const PatternVector& v, const PatternVector& mask, float missingAbove, const MapExtent& extent);

// The weights widened to double once per call, so that the inner loops read them without
// converting: plane col * kMaxInputRows + row, then neuron x * kMaxMapY + y as in the map.
using WidePlane = std::array<double, kMaxNeurons>;
// Aligned so that every vector of four lanes that starts a block of a line sits in one cache line.
struct alignas(64) WideWeights : std::array<WidePlane, kMaxComponents>
{
};

// Widens the active components of the active lines, each line whole.
void WidenWeights(const WeightMap& map, const MapExtent& extent, WideWeights& wide);

// One value per neuron, at x * kMaxMapY + y.
using NeuronDistances = std::array<double, kMaxNeurons>;

// Where line x starts in a wide plane or in the distances.
constexpr std::ptrdiff_t LineStart(int x) { return static_cast<std::ptrdiff_t>(x) * kMaxMapY; }

void MeasureNeurons(VectorPath path, const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, int distanceMeasure, NeuronDistances& distances);

// The neurons y in [begin[x], end[x]) of each line x are the ones that move.
struct DiscLines
{
    std::array<int, kMaxMapX> begin {};
    std::array<int, kMaxMapX> end {};
};

// The neurons whose weights moved, per line one bit per y: in every plane of the extent, or in
// one plane, for patterns that lack some components.
using LineBits = std::array<std::uint32_t, kMaxMapX>;
struct MovedNeurons
{
    LineBits everyPlane {};
    std::array<LineBits, kMaxComponents> byPlane {};
};

// Moves every neuron of the disc towards the components by gain in the wide copy only, and marks
// them in moved; returns the largest absolute change.
double PullDisc(VectorPath path, WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain, MovedNeurons& moved);

// Stores the moved weights of the wide copy in the map: each is a float widened exactly, so it
// narrows back to the same bits, and the weights that never moved keep theirs.
void StoreMovedWeights(
    const WideWeights& wide, const MapExtent& extent, const MovedNeurons& moved, WeightMap& map);

// The first neuron in scan order with the smallest distance below farDistance, at
// x * kMaxMapY + y, or -1 if there is none.
int NearestIndex(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance);

namespace detail {

// Sums of absolute differences, or of squared ones, for every neuron of the active lines.
void SumDifferencesSse2(const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, bool squares, NeuronDistances& sums);
void SumDifferencesAvx2(const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, bool squares, NeuronDistances& sums);

double PullDiscSse2(WideWeights& wide, const MapExtent& extent, const ActiveComponents& components,
    const DiscLines& disc, double gain);
double PullDiscAvx2(WideWeights& wide, const MapExtent& extent, const ActiveComponents& components,
    const DiscLines& disc, double gain);

int NearestIndexSse2(const NeuronDistances& distances, const MapExtent& extent, double far);
int NearestIndexAvx2(const NeuronDistances& distances, const MapExtent& extent, double far);

// One weight of the learning rule, for the neurons that do not fill a whole vector.
inline void PullWeight(double& wide, double value, double gain, double& maxChange)
{
    const double change = (value - wide) * gain;
    wide = static_cast<float>(wide + change);
    if (std::fabs(change) > maxChange) {
        maxChange = std::fabs(change);
    }
}

// Folds vector lanes into the largest change the way the scalar comparison does.
inline double LargestOf(const double* lanes, int count, double maxChange)
{
    for (int i = 0; i < count; ++i) {
        if (lanes[i] > maxChange) {
            maxChange = lanes[i];
        }
    }
    return maxChange;
}

// Folds the lanes of a nearest-neuron search: each lane holds the first of its own neurons with
// its smallest distance, so the smallest of the lanes wins, the lower index on ties.
inline int FirstOfLanes(const double* best, const double* index, int count)
{
    int nearest = -1;
    double nearestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        if (index[i] < 0.0) {
            continue;
        }
        const int candidate = static_cast<int>(index[i]);
        if (nearest < 0 || best[i] < nearestDistance
            || (best[i] == nearestDistance && candidate < nearest)) {
            nearest = candidate;
            nearestDistance = best[i];
        }
    }
    return nearest;
}

} // namespace detail
} // namespace nalvor
