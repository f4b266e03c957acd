// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_kernels.h"

#include "core/simulator_state.h"
#include "engine/map_extent.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace nalvor {
namespace {

// Measures distances, finds the nearest neurons and moves weights through a kernel set chosen by
// vector path, with the steps common to all paths kept here. CopyWorkingWeights must fill the
// working weights first; the measuring functions and PullDisc then work on that copy, and
// StoreMovedWeights writes the marked neurons back to the weight map. The path must stay the same
// throughout, since it decides whether the copy holds floats or doubles. Neurons are indexed as x
// * kMaxMapY + y and components as col * kMaxInputRows + row.
const detail::Kernels& KernelsFor(VectorPath path)
{
    // Discarded where the x86-64 kernels are not built, so that nothing links to them.
    if constexpr (kX86KernelsBuilt) {
        switch (path) {
        case VectorPath::Avx512:
            return detail::kAvx512Kernels;
        case VectorPath::Avx2:
            return detail::kAvx2Kernels;
        case VectorPath::Sse2:
            break;
        }
    }
    return detail::kSse2Kernels;
}

bool Measured(int distanceMeasure)
{
    return distanceMeasure == kDistanceManhattan || distanceMeasure == kDistanceEuclidean;
}

// Euclidean distances from the sums of squares.
void TakeRoots(const MapExtent& extent, NeuronDistances& distances)
{
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            double& d = distances[x * kMaxMapY + y];
            d = std::sqrt(d);
        }
    }
}

} // namespace

// The mask decides which components take part and v supplies their values, so the two may be
// different vectors. A mask value equal to missingAbove still counts as present.
ActiveComponents SelectComponents(
    const PatternVector& v, const PatternVector& mask, float missingAbove, const MapExtent& extent)
{
    ActiveComponents components;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            if (mask[col][row] > missingAbove) {
                continue;
            }
            // Present components are packed without gaps: if only row 1 of rows 0 to 2 in column 0
            // is missing, plane holds 0 and 2, and count is 2.
            const int i = components.count++;
            components.plane[i] = col * kMaxInputRows + row;
            components.value[i] = v[col][row];
        }
    }
    return components;
}

void CopyWorkingWeights(
    VectorPath path, const WeightMap& map, const MapExtent& extent, WorkingWeights& working)
{
    const auto copy = [&map, &extent](auto& planes) {
        // Rounds the copied run up to whole vectors, so a kernel that reads full lanes past the
        // last line still finds copied weights. If there were 16 lanes and 15 neurons to a line, 6
        // lines would be 90 entries, rounded up to 96, and 7 lines would be copied.
        const std::ptrdiff_t runEnd =
            (LineStart(extent.mapX) + kWidestLanes - 1) / kWidestLanes * kWidestLanes;
        const auto lines = static_cast<int>((runEnd + kMaxMapY - 1) / kMaxMapY);
        for (int col = 0; col < extent.inputCols; ++col) {
            for (int row = 0; row < extent.inputRows; ++row) {
                const NeuronPlane& plane = map.weights[col][row];
                auto& workingPlane = planes.planes[col * kMaxInputRows + row];
                for (int x = 0; x < lines; ++x) {
                    std::copy(
                        plane[x].begin(), plane[x].end(), workingPlane.begin() + LineStart(x));
                }
            }
        }
    };
    // The type put into the variant here is what StoreMovedWeights later looks for.
    if (KernelsFor(path).floatWeights) {
        copy(working.emplace<WorkingPlanes<float>>());
    } else {
        copy(working.emplace<WorkingPlanes<double>>());
    }
}

void MeasureNeurons(VectorPath path, const WorkingWeights& working, const MapExtent& extent,
    const ActiveComponents& components, int distanceMeasure, NeuronDistances& distances)
{
    // Without this the caller would see the distances of an earlier pattern; with it, all neurons
    // tie at 0.
    if (!Measured(distanceMeasure)) {
        distances.fill(0.0);
        return;
    }
    const bool squares = distanceMeasure == kDistanceEuclidean;
    KernelsFor(path).sumDifferences(working, extent, components, squares, distances);
    // The kernel leaves sums of squares for the Euclidean measure, while Manhattan sums already
    // are the distances.
    if (squares) {
        TakeRoots(extent, distances);
    }
}

// Compares which components are present, not their values. The counts are compared first, so that
// only filled entries of both lists are read.
bool SamePlanes(const TileComponents& components)
{
    const ActiveComponents& first = components[0];
    return std::all_of(components.begin() + 1, components.end(), [&first](const auto& other) {
        return other.count == first.count
            && std::equal(
                first.plane.begin(), first.plane.begin() + first.count, other.plane.begin());
    });
}

void MeasureTile(VectorPath path, const WorkingWeights& working, const MapExtent& extent,
    const TileComponents& components, int distanceMeasure, TileDistances& distances)
{
    if (!Measured(distanceMeasure)) {
        for (NeuronDistances& d : distances) {
            d.fill(0.0);
        }
        return;
    }
    const bool squares = distanceMeasure == kDistanceEuclidean;
    KernelsFor(path).sumTile(working, extent, components.data(), squares, distances.data());
    if (squares) {
        // Each pattern of the tile has its own distances, and each set needs its roots taken.
        for (NeuronDistances& d : distances) {
            TakeRoots(extent, d);
        }
    }
}

// Marks the disc's neurons in moved before the kernel moves them. Marks are added to those already
// there, so several presentations can share one StoreMovedWeights.
double PullDisc(VectorPath path, WorkingWeights& working, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain, bool largest,
    MovedNeurons& moved)
{
    // When no component is missing, one mask per line stands for all the planes and the loop over
    // components is skipped.
    const bool everyPlane = components.count == extent.inputCols * extent.inputRows;
    for (int x = 0; x < extent.mapX; ++x) {
        // Sets the bits from begin up to but not including end: begin 2 and end 5 give 32 - 4 =
        // 28, bits 2, 3 and 4. An empty line gives 0. The shifts need end to stay below 32.
        const std::uint32_t discBits = (1U << disc.end[x]) - (1U << disc.begin[x]);
        if (everyPlane) {
            moved.everyPlane[x] |= discBits;
            continue;
        }
        for (int i = 0; i < components.count; ++i) {
            moved.byPlane[components.plane[i]][x] |= discBits;
        }
    }
    return KernelsFor(path).pullDisc(working, extent, components, disc, gain, largest);
}

// Writes back only marked neurons; other weights in the map stay untouched. The marks are not
// cleared here.
void StoreMovedWeights(const WorkingWeights& working, const MapExtent& extent,
    const MovedNeurons& moved, WeightMap& map)
{
    const auto store = [&extent, &moved, &map](const auto& planes) {
        for (int col = 0; col < extent.inputCols; ++col) {
            for (int row = 0; row < extent.inputRows; ++row) {
                const int plane = col * kMaxInputRows + row;
                for (int x = 0; x < extent.mapX; ++x) {
                    // A neuron may have moved in a presentation with all components, in one with
                    // some missing, or in both, so the two masks are joined.
                    const std::uint32_t lineBits = moved.everyPlane[x] | moved.byPlane[plane][x];
                    // Each step clears the lowest set bit, so only marked neurons are visited: 28
                    // becomes 24, 16 and then 0, giving y = 2, 3 and 4.
                    for (std::uint32_t bits = lineBits; bits != 0; bits &= bits - 1) {
                        const int y = std::countr_zero(bits);
                        // Rounded to float by the learning rule already.
                        map.weights[col][row][x][y] =
                            static_cast<float>(planes.planes[plane][x * kMaxMapY + y]);
                    }
                }
            }
        }
    };
    if (const auto* floats = std::get_if<WorkingPlanes<float>>(&working)) {
        store(*floats);
    } else if (const auto* doubles = std::get_if<WorkingPlanes<double>>(&working)) {
        store(*doubles);
    }
}

int NearestIndex(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance)
{
    return KernelsFor(path).nearestIndex(distances, extent, farDistance);
}

NearestTwo NearestTwoIndices(
    VectorPath path, const NeuronDistances& distances, const MapExtent& extent, double farDistance)
{
    return KernelsFor(path).nearestTwo(distances, extent, farDistance);
}

} // namespace nalvor
