// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"
#include "core/pattern_set.h"
#include "core/weight_map.h"
#include "engine/map_extent.h"
#include "engine/vector_path.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>

namespace nalvor {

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

// The weights that one call reads and moves: plane col * kMaxInputRows + row, then neuron
// x * kMaxMapY + y as in the map, each in the type that its path's loops read fastest. Floats
// halve the bytes that go through the caches, where the loads widen eight of them at once for
// about the cost of the double loads; doubles elsewhere, widened once per call. Either way the
// learning rule rounds every new weight to float, as the map stores it, so both give the same
// bits.
template <class Weight> using WorkingPlane = std::array<Weight, kMaxNeurons>;
// Aligned so that every vector of four lanes that starts a line sits in one cache line.
template <class Weight> struct alignas(64) WorkingPlanes
{
    // Left as they come, since only the active extent is ever copied in and read.
    WorkingPlanes() { } // NOLINT(modernize-use-equals-default): = default would clear them
    std::array<WorkingPlane<Weight>, kMaxComponents> planes;
};
using WorkingWeights = std::variant<std::monostate, WorkingPlanes<double>, WorkingPlanes<float>>;

// The most lanes of any instruction set's vectors; a run of whole lines read by them ends where
// their last vector does.
inline constexpr int kWidestLanes = 8;
static_assert(kMaxNeurons % kWidestLanes == 0);

// Copies the active components of the active lines, each line whole, and of the line after them
// as far as the widest vectors that end a run of whole lines reach into it.
// The type is the one that path's loops read.
void CopyWorkingWeights(
    VectorPath path, const WeightMap& map, const MapExtent& extent, WorkingWeights& working);

// One value per neuron, at x * kMaxMapY + y.
using NeuronDistances = std::array<double, kMaxNeurons>;

// Where line x starts in a working plane or in the distances.
constexpr std::ptrdiff_t LineStart(int x) { return static_cast<std::ptrdiff_t>(x) * kMaxMapY; }

void MeasureNeurons(VectorPath path, const WorkingWeights& working, const MapExtent& extent,
    const ActiveComponents& components, int distanceMeasure, NeuronDistances& distances);

// The patterns that MeasureTile measures at once, each weight loaded once for them all.
inline constexpr int kTilePatterns = 4;
using TileComponents = std::array<ActiveComponents, kTilePatterns>;
using TileDistances = std::array<NeuronDistances, kTilePatterns>;

// Whether the patterns of a tile compare the same components, as MeasureTile needs.
bool SamePlanes(const TileComponents& components);

// MeasureNeurons for each pattern of a tile whose patterns compare the same components, with
// the same bits.
void MeasureTile(VectorPath path, const WorkingWeights& working, const MapExtent& extent,
    const TileComponents& components, int distanceMeasure, TileDistances& distances);

// Measures each pattern of the extent, on the components that it does not lack, and hands its
// distances to each(p, distances) in pattern order: a tile of patterns at a time where they
// compare the same components, one at a time otherwise.
template <class Each>
void MeasurePatterns(VectorPath path, const WorkingWeights& working, const MapExtent& extent,
    const PatternSet& patterns, float missingAbove, int distanceMeasure, Each&& each)
{
    const auto distances = std::make_unique<TileDistances>();
    TileComponents components;
    for (int p = 0; p < extent.patternCount;) {
        const int tile = std::min(kTilePatterns, extent.patternCount - p);
        for (int t = 0; t < tile; ++t) {
            const PatternVector& pattern = patterns.patterns[p + t];
            components[t] = SelectComponents(pattern, pattern, missingAbove, extent);
        }
        if (tile == kTilePatterns && SamePlanes(components)) {
            MeasureTile(path, working, extent, components, distanceMeasure, *distances);
            for (int t = 0; t < kTilePatterns; ++t) {
                each(p + t, std::as_const((*distances)[t]));
            }
            p += kTilePatterns;
            continue;
        }
        MeasureNeurons(path, working, extent, components[0], distanceMeasure, (*distances)[0]);
        each(p, std::as_const((*distances)[0]));
        ++p;
    }
}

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

// Moves every neuron of the disc towards the components by gain in the working copy only, and marks
// them in moved; returns the largest absolute change if largest is set, else 0.
double PullDisc(VectorPath path, WorkingWeights& working, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain, bool largest,
    MovedNeurons& moved);

// Stores the moved weights of the working copy in the map; the weights that never moved keep
// theirs.
void StoreMovedWeights(const WorkingWeights& working, const MapExtent& extent,
    const MovedNeurons& moved, WeightMap& map);

// The first neuron in scan order with the smallest distance below farDistance, at
// x * kMaxMapY + y, or -1 if there is none.
int NearestIndex(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance);

// The first and the second neuron in scan order with the smallest distances below farDistance,
// at x * kMaxMapY + y, or -1 where there is none.
struct NearestTwo
{
    int first;
    int second;
};
NearestTwo NearestTwoIndices(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance);

namespace detail {

// The inner loops of one instruction set.
struct Kernels
{
    // Sums of absolute differences, or of squared ones, for every neuron of the active lines.
    void (*sumDifferences)(const WorkingWeights& working, const MapExtent& extent,
        const ActiveComponents& components, bool squares, NeuronDistances& sums);
    // The same for the kTilePatterns patterns of components, whose planes are the same.
    void (*sumTile)(const WorkingWeights& working, const MapExtent& extent,
        const ActiveComponents* components, bool squares, NeuronDistances* sums);
    double (*pullDisc)(WorkingWeights& working, const MapExtent& extent,
        const ActiveComponents& components, const DiscLines& disc, double gain, bool largest);
    int (*nearestIndex)(const NeuronDistances& distances, const MapExtent& extent, double far);
    NearestTwo (*nearestTwo)(const NeuronDistances& distances, const MapExtent& extent, double far);
    // Whether they read the working weights as floats.
    bool floatWeights;
};

extern const Kernels kSse2Kernels;
extern const Kernels kAvx2Kernels;
extern const Kernels kAvx512Kernels;

} // namespace detail
} // namespace nalvor
