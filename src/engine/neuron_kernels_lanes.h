// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The inner loops written once over a type of lane operations, which each instruction set's file
// supplies and builds with its own flags:
//
//   Vector, Mask        a vector of kCount doubles, and which of its lanes take part
//   Weight              float or double, as the working weights hold each weight
//   kCount              lanes per vector, a divisor of kWidestLanes
//   kRegisters          vector registers
//   kBlock              vectors whose sums one pattern's search keeps at once, at most
//                       kRegisters - 2, besides the value and the difference
//   kScalarRest         whether the neurons of a line past its whole vectors move one by one,
//                       cheaper than a masked vector where a vector holds two, and the search
//                       for the two nearest neurons goes one by one, cheaper there too
//   Zero, Set1, Load, Store, Sub, Add, Mul
//   LoadWeights(p)      kCount weights from p, as doubles
//   StoreWeights(p, a)  a's lanes at p, rounded to float where the weights are floats
//   ThroughFloat        rounded to float and widened back, as the map stores a weight, where
//                       the weights are doubles; as it is where StoreWeights rounds it
//   Magnitude           the absolute value, by clearing the sign bit
//   Larger(a, b)        a where a > b, else b: a value that is not a number never wins
//   MaskOf(bits)        lane i takes part where bit i is set
//   Less(a, b)          the lanes where a < b, false for values that are not numbers
//   Select(m, a, b)     a in the lanes of m, b elsewhere
//   KeepIn(m, a)        a in the lanes of m, zero elsewhere (without a scalar rest)
//   LoadIn(p, m, a)     p's values in the lanes of m, a elsewhere; reads the others, if at
//                       all, only inside p's line of the map

#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace nalvor::detail {
// Each file that builds these has its own copy, so that no copy built for wider instructions
// stands in for another at link time.
namespace {

template <class Lanes> using PlanesOf = WorkingPlanes<typename Lanes::Weight>;

// Runs of Chunks vectors of neurons, from first and every stride after it, measured against
// Patterns patterns whose components are the same planes: each weight is loaded once for them
// all. Each neuron keeps its own sum for each pattern in one lane, so it adds its components in
// the scalar order.
template <class Lanes, bool Squares, int Chunks, int Patterns>
void SumRuns(const PlanesOf<Lanes>& working, std::ptrdiff_t first, std::ptrdiff_t stride, int runs,
    const ActiveComponents* components, NeuronDistances* sums)
{
    constexpr int kCount = Lanes::kCount;
    const ActiveComponents& planes = components[0];
    for (int run = 0; run < runs; ++run) {
        const std::ptrdiff_t start = first + stride * run;
        // std::array<Vector> would drop the vector type's alignment attribute.
        typename Lanes::Vector acc[Patterns][Chunks]; // NOLINT(modernize-avoid-c-arrays)
#pragma GCC unroll 32
        for (int p = 0; p < Patterns; ++p) {
#pragma GCC unroll 32
            for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                acc[p][k] = Lanes::Zero();
            }
        }
        for (int i = 0; i < planes.count; ++i) {
            const auto* w = working.planes[planes.plane[i]].data() + start;
            typename Lanes::Vector weight[Chunks]; // NOLINT(modernize-avoid-c-arrays)
#pragma GCC unroll 32
            for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                weight[k] = Lanes::LoadWeights(w + kCount * k);
            }
#pragma GCC unroll 32
            for (int p = 0; p < Patterns; ++p) {
                const auto v = Lanes::Set1(components[p].value[i]);
#pragma GCC unroll 32
                for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                    const auto d = Lanes::Sub(v, weight[k]);
                    acc[p][k] =
                        Lanes::Add(acc[p][k], Squares ? Lanes::Mul(d, d) : Lanes::Magnitude(d));
                }
            }
        }
#pragma GCC unroll 32
        for (int p = 0; p < Patterns; ++p) {
#pragma GCC unroll 32
            for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                Lanes::Store(sums[p].data() + start + kCount * k, acc[p][k]);
            }
        }
    }
}

// The vectors whose sums stay in registers at once: for more than one pattern, each vector of
// weights takes a register of its own besides the sums, and a few are left spare.
template <class Lanes, int Patterns>
constexpr int kBlockOf = Patterns == 1 ? Lanes::kBlock : (Lanes::kRegisters - 4) / (Patterns + 1);

template <class Lanes>
using SumRunsFunction = void (*)(const PlanesOf<Lanes>&, std::ptrdiff_t, std::ptrdiff_t, int,
    const ActiveComponents*, NeuronDistances*);

template <class Lanes, bool Squares, int Patterns, std::size_t... Index>
constexpr std::array<SumRunsFunction<Lanes>, sizeof...(Index)> SumRunsTable(
    std::index_sequence<Index...> /*chunkCounts*/)
{
    return { &SumRuns<Lanes, Squares, static_cast<int>(Index) + 1, Patterns>... };
}

template <class Lanes, int Patterns>
void SumDifferences(const WorkingWeights& weights, const MapExtent& extent,
    const ActiveComponents* components, bool squares, NeuronDistances* sums)
{
    const auto& working = std::get<PlanesOf<Lanes>>(weights);
    constexpr int kCount = Lanes::kCount;
    constexpr int kBlock = kBlockOf<Lanes, Patterns>;
    static_assert(kWidestLanes % kCount == 0 && kMaxMapY <= kCount * Lanes::kBlock);
    static constexpr auto kAbsoluteSums =
        SumRunsTable<Lanes, false, Patterns>(std::make_index_sequence<kBlock>());
    static constexpr auto kSquareSums =
        SumRunsTable<Lanes, true, Patterns>(std::make_index_sequence<kBlock>());
    const auto& table = squares ? kSquareSums : kAbsoluteSums;
    const int lineChunks = (extent.mapY + kCount - 1) / kCount;
    if (lineChunks == 0 || extent.mapX == 0) {
        return;
    }
    if (lineChunks * kCount < kMaxMapY) {
        if (lineChunks > kBlock) {
            // Lines too long for the registers of several patterns' sums: one pattern at a time.
            for (int p = 0; p < Patterns; ++p) {
                SumDifferences<Lanes, 1>(weights, extent, components + p, squares, sums + p);
            }
            return;
        }
        // Lines that the vectors do not fill, each on its own, so that nothing past them is summed.
        table[lineChunks - 1](working, 0, kMaxMapY, extent.mapX, components, sums);
        return;
    }
    // Lines that the vectors fill are one run of neurons, in blocks as even as the registers
    // allow.
    const int vectors = static_cast<int>((LineStart(extent.mapX) + kCount - 1) / kCount);
    const int blocks = (vectors + kBlock - 1) / kBlock;
    const int size = (vectors + blocks - 1) / blocks;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(size) * kCount;
    const int whole = vectors / size;
    table[size - 1](working, 0, stride, whole, components, sums);
    if (vectors % size != 0) {
        table[vectors % size - 1](working, stride * whole, stride, 1, components, sums);
    }
}

template <class Lanes>
void SumDifferencesOfOne(const WorkingWeights& weights, const MapExtent& extent,
    const ActiveComponents& components, bool squares, NeuronDistances& sums)
{
    SumDifferences<Lanes, 1>(weights, extent, &components, squares, &sums);
}

// The vectors of neurons that hold the disc: runs of whole ones, and for the neurons that a
// line's run leaves, either those one by one or the vectors of which a mask picks them, while
// their other lanes keep their bits.
template <class Lanes> struct DiscBlocks
{
    struct Run
    {
        std::ptrdiff_t begin; // x * kMaxMapY + y
        std::ptrdiff_t end;
    };
    struct Part
    {
        typename Lanes::Mask inDisc;
        std::ptrdiff_t first;
    };
    std::array<Run, kMaxMapX> runs;
    std::array<Part, 2 * kMaxMapX> parts;
    std::array<Run, kMaxMapX> rests; // where they move one by one
    int runCount = 0;
    int partCount = 0;
    int restCount = 0;
};

template <class Lanes>
void BlocksOfDisc(const MapExtent& extent, const DiscLines& disc, DiscBlocks<Lanes>& blocks)
{
    constexpr int kCount = Lanes::kCount;
    int runCount = 0;
    int partCount = 0;
    int restCount = 0;
    for (int x = 0; x < extent.mapX; ++x) {
        const int begin = static_cast<int>(LineStart(x)) + disc.begin[x];
        const int end = static_cast<int>(LineStart(x)) + disc.end[x];
        if constexpr (Lanes::kScalarRest) {
            const int runEnd = begin + (end - begin) / kCount * kCount;
            if (runEnd > begin) {
                blocks.runs[runCount++] = { begin, runEnd };
            }
            if (runEnd < end) {
                blocks.rests[restCount++] = { runEnd, end };
            }
            continue;
        }
        if (begin == end) {
            continue;
        }
        // Vectors from multiples of the lane count, which the loads and stores take whole; a
        // line's first and last may be shared with the line before or after it, whose lanes
        // they keep.
        const int head = begin / kCount * kCount;
        const int tail = (end - 1) / kCount * kCount;
        const auto lanes = [](int from, int to) { return (1U << to) - (1U << from); };
        if (head == tail) {
            blocks.parts[partCount++] = { Lanes::MaskOf(lanes(begin - head, end - head)), head };
            continue;
        }
        const int runBegin = begin == head ? head : head + kCount;
        const int runEnd = end == tail + kCount ? end : tail;
        if (runBegin < runEnd) {
            blocks.runs[runCount++] = { runBegin, runEnd };
        }
        if (runBegin != head) {
            blocks.parts[partCount++] = { Lanes::MaskOf(lanes(begin - head, kCount)), head };
        }
        if (runEnd != end) {
            blocks.parts[partCount++] = { Lanes::MaskOf(lanes(0, end - tail)), tail };
        }
    }
    blocks.runCount = runCount;
    blocks.partCount = partCount;
    blocks.restCount = restCount;
}

// One weight of the learning rule, as the vectors' lanes carry it out; with Largest, the
// largest change so far too.
template <bool Largest, class Weight>
void PullWeight(Weight& weight, double value, double gain, double& maxChange)
{
    const double change = (value - weight) * gain;
    weight = static_cast<float>(weight + change);
    if (Largest && std::fabs(change) > maxChange) {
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

// The learning rule on one vector of neurons, in the lanes of the mask where there is one.
template <class Lanes, bool Masked, bool Largest>
void PullVector(typename Lanes::Weight* w, typename Lanes::Mask inDisc, typename Lanes::Vector v,
    typename Lanes::Vector gain, typename Lanes::Vector& largest)
{
    const auto old = Lanes::LoadWeights(w);
    const auto change = Lanes::Mul(Lanes::Sub(v, old), gain);
    const auto moved = Lanes::ThroughFloat(Lanes::Add(old, change));
    // The new value first: like the scalar comparison, a change that is not a number never
    // becomes the largest.
    if constexpr (Masked) {
        // The other lanes hold floats already, which keep their bits.
        Lanes::StoreWeights(w, Lanes::Select(inDisc, moved, old));
        if constexpr (Largest) {
            largest = Lanes::Larger(Lanes::KeepIn(inDisc, Lanes::Magnitude(change)), largest);
        }
    } else {
        Lanes::StoreWeights(w, moved);
        if constexpr (Largest) {
            largest = Lanes::Larger(Lanes::Magnitude(change), largest);
        }
    }
}

template <class Lanes, bool Largest>
double PullDiscOf(WorkingWeights& weights, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain)
{
    auto& working = std::get<PlanesOf<Lanes>>(weights);
    DiscBlocks<Lanes> blocks;
    BlocksOfDisc<Lanes>(extent, disc, blocks);
    const auto g = Lanes::Set1(gain);
    const auto everyLane = Lanes::MaskOf((1U << Lanes::kCount) - 1U);
    auto largest = Lanes::Zero();
    double maxChange = 0.0;
    for (int i = 0; i < components.count; ++i) {
        auto* plane = working.planes[components.plane[i]].data();
        const double value = components.value[i];
        const auto v = Lanes::Set1(value);
        for (int r = 0; r < blocks.runCount; ++r) {
            const auto& run = blocks.runs[r];
            for (std::ptrdiff_t first = run.begin; first < run.end; first += Lanes::kCount) {
                PullVector<Lanes, false, Largest>(plane + first, everyLane, v, g, largest);
            }
        }
        if constexpr (Lanes::kScalarRest) {
            for (int r = 0; r < blocks.restCount; ++r) {
                const auto& rest = blocks.rests[r];
                for (std::ptrdiff_t n = rest.begin; n < rest.end; ++n) {
                    PullWeight<Largest>(plane[n], value, gain, maxChange);
                }
            }
        } else {
            for (int b = 0; b < blocks.partCount; ++b) {
                const auto& part = blocks.parts[b];
                PullVector<Lanes, true, Largest>(plane + part.first, part.inDisc, v, g, largest);
            }
        }
    }
    alignas(64) std::array<double, Lanes::kCount> lanes {};
    Lanes::Store(lanes.data(), largest);
    return LargestOf(lanes.data(), Lanes::kCount, maxChange);
}

template <class Lanes>
double PullDisc(WorkingWeights& weights, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain, bool largest)
{
    return largest ? PullDiscOf<Lanes, true>(weights, extent, components, disc, gain)
                   : PullDiscOf<Lanes, false>(weights, extent, components, disc, gain);
}

// Whether candidate a comes before b: nearer, or as near and earlier in scan order.
inline bool Before(double distanceA, double indexA, double distanceB, double indexB)
{
    return distanceA < distanceB || (distanceA == distanceB && indexA < indexB);
}

// Folds the lanes of a search: each lane holds its own first neurons with the smallest
// distances, or -1, so the first of all the lanes' are the first of the map.
inline NearestTwo FirstTwoOfLanes(const double* distance, const double* index, int count)
{
    int first = -1;
    int second = -1;
    for (int i = 0; i < count; ++i) {
        if (index[i] < 0.0) {
            continue;
        }
        if (first < 0 || Before(distance[i], index[i], distance[first], index[first])) {
            second = first;
            first = i;
        } else if (second < 0 || Before(distance[i], index[i], distance[second], index[second])) {
            second = i;
        }
    }
    return { first < 0 ? -1 : static_cast<int>(index[first]),
        second < 0 ? -1 : static_cast<int>(index[second]) };
}

template <int Count, std::size_t... Index>
constexpr std::array<double, Count> LaneNumbers(std::index_sequence<Index...> /*lanes*/)
{
    return { static_cast<double>(Index)... };
}

// The nearest and the next nearest neuron below far, one neuron at a time in scan order: strictly
// nearer replaces, so the first of equals stays.
inline NearestTwo NearestTwoOneByOne(
    const NeuronDistances& distances, const MapExtent& extent, double far)
{
    NearestTwo nearest { -1, -1 };
    double best = far;
    double next = far;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const int index = x * kMaxMapY + y;
            const double distance = distances[index];
            if (distance < best) {
                nearest.second = nearest.first;
                next = best;
                nearest.first = index;
                best = distance;
            } else if (distance < next) {
                nearest.second = index;
                next = distance;
            }
        }
    }
    return nearest;
}

// The nearest neuron below far, and with Second the next nearest too, each lane for its own
// neurons: strictly nearer replaces, so each lane keeps its first neuron on ties.
template <class Lanes, bool Second>
NearestTwo ScanNearest(const NeuronDistances& distances, const MapExtent& extent, double far)
{
    if constexpr (Second && Lanes::kScalarRest) {
        return NearestTwoOneByOne(distances, extent, far);
    }
    constexpr int kCount = Lanes::kCount;
    static constexpr auto kLaneNumbers =
        LaneNumbers<kCount>(std::make_index_sequence<static_cast<std::size_t>(kCount)>());
    const int chunks = (extent.mapY + kCount - 1) / kCount;
    const auto farLanes = Lanes::Set1(far);
    const auto laneOffsets = Lanes::Load(kLaneNumbers.data());
    const auto none = Lanes::Set1(-1.0);
    // Lanes past the last line of the map count as far away.
    const auto lastValid = Lanes::MaskOf((1U << (extent.mapY - kCount * (chunks - 1))) - 1U);
    auto best = farLanes;
    auto index = none;
    auto next = farLanes;
    auto nextIndex = none;
    const auto take = [&](int first, typename Lanes::Vector near) {
        const auto here = Lanes::Add(Lanes::Set1(static_cast<double>(first)), laneOffsets);
        const auto nearer = Lanes::Less(near, best);
        if constexpr (Second) {
            const auto nearerThanNext = Lanes::Less(near, next);
            next = Lanes::Select(nearer, best, Lanes::Select(nearerThanNext, near, next));
            nextIndex =
                Lanes::Select(nearer, index, Lanes::Select(nearerThanNext, here, nextIndex));
        }
        best = Lanes::Select(nearer, near, best);
        index = Lanes::Select(nearer, here, index);
    };
    if (extent.mapY == kMaxMapY) {
        // Whole lines follow one another: one run of vectors, the last cut at the map's end.
        const int end = extent.mapX * kMaxMapY;
        int first = 0;
        for (; first + kCount <= end; first += kCount) {
            take(first, Lanes::Load(distances.data() + first));
        }
        if (first < end) {
            const auto inMap = Lanes::MaskOf((1U << (end - first)) - 1U);
            take(first, Lanes::LoadIn(distances.data() + first, inMap, farLanes));
        }
    } else {
        for (int x = 0; x < extent.mapX; ++x) {
            for (int k = 0; k < chunks; ++k) {
                const int first = x * kMaxMapY + kCount * k;
                const double* d = distances.data() + first;
                take(first,
                    k == chunks - 1 ? Lanes::LoadIn(d, lastValid, farLanes) : Lanes::Load(d));
            }
        }
    }
    alignas(64) std::array<double, 2 * kCount> bestLanes {};
    alignas(64) std::array<double, 2 * kCount> indexLanes {};
    Lanes::Store(bestLanes.data(), best);
    Lanes::Store(indexLanes.data(), index);
    Lanes::Store(bestLanes.data() + kCount, next);
    Lanes::Store(indexLanes.data() + kCount, Second ? nextIndex : none);
    return FirstTwoOfLanes(bestLanes.data(), indexLanes.data(), 2 * kCount);
}

template <class Lanes>
int NearestIndex(const NeuronDistances& distances, const MapExtent& extent, double far)
{
    return ScanNearest<Lanes, false>(distances, extent, far).first;
}

template <class Lanes> constexpr Kernels KernelsOver()
{
    return { &SumDifferencesOfOne<Lanes>, &SumDifferences<Lanes, kTilePatterns>, &PullDisc<Lanes>,
        &NearestIndex<Lanes>, &ScanNearest<Lanes, true>,
        std::is_same_v<typename Lanes::Weight, float> };
}

} // namespace
} // namespace nalvor::detail
