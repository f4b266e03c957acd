// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"

#include <immintrin.h>
#include <utility>

namespace nalvor::detail {
namespace {

constexpr int kLanes = 4;
constexpr int kMaxChunks = kMaxMapY / kLanes;
// Whole vectors tile every line, so no lane reaches past one.
static_assert(kMaxMapY % kLanes == 0);

[[gnu::target("avx2")]] inline __m256d Magnitude(__m256d v)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

// Each neuron keeps its own sum in one lane, so it adds its components in the scalar order.
template <bool Squares, int Chunks>
[[gnu::target("avx2")]] void SumLines(
    const WideWeights& wide, int mapX, const ActiveComponents& components, NeuronDistances& sums)
{
    for (int x = 0; x < mapX; ++x) {
        // std::array<__m256d> would drop the vector type's alignment attribute.
        __m256d acc[Chunks]; // NOLINT(modernize-avoid-c-arrays)
#pragma GCC unroll 8
        for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
            acc[k] = _mm256_setzero_pd();
        }
        for (int i = 0; i < components.count; ++i) {
            const double* w = wide[components.plane[i]].data() + LineStart(x);
            const __m256d v = _mm256_set1_pd(components.value[i]);
#pragma GCC unroll 8
            for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                const __m256d d = _mm256_sub_pd(v, _mm256_loadu_pd(w + kLanes * k));
                acc[k] = _mm256_add_pd(acc[k], Squares ? _mm256_mul_pd(d, d) : Magnitude(d));
            }
        }
#pragma GCC unroll 8
        for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
            _mm256_storeu_pd(sums.data() + LineStart(x) + kLanes * k, acc[k]);
        }
    }
}

using SumLinesFunction = void (*)(
    const WideWeights&, int, const ActiveComponents&, NeuronDistances&);

template <bool Squares, std::size_t... Index>
constexpr std::array<SumLinesFunction, sizeof...(Index)> SumLinesTable(
    std::index_sequence<Index...> /*chunkCounts*/)
{
    return { &SumLines<Squares, static_cast<int>(Index) + 1>... };
}

constexpr auto kAbsoluteSums = SumLinesTable<false>(std::make_index_sequence<kMaxChunks>());
constexpr auto kSquareSums = SumLinesTable<true>(std::make_index_sequence<kMaxChunks>());

// Four neighbouring neurons from a multiple of four, of which the mask picks those in the disc:
// the others keep their bits, so a line's run needs no scalar tail.
struct DiscBlock
{
    __m256d inDisc;
    int first; // x * kMaxMapY + y
};

using DiscBlocks = std::array<DiscBlock, static_cast<std::size_t>(kMaxMapX) * kMaxChunks>;

[[gnu::target("avx2")]] int BlocksOfDisc(
    const MapExtent& extent, const DiscLines& disc, DiscBlocks& blocks)
{
    const __m256i lanes = _mm256_setr_epi64x(0, 1, 2, 3);
    int count = 0;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = disc.begin[x] / kLanes * kLanes; y < disc.end[x]; y += kLanes) {
            const __m256i neuron = _mm256_add_epi64(_mm256_set1_epi64x(y), lanes);
            const __m256i afterBegin =
                _mm256_cmpgt_epi64(neuron, _mm256_set1_epi64x(disc.begin[x] - 1));
            const __m256i beforeEnd = _mm256_cmpgt_epi64(_mm256_set1_epi64x(disc.end[x]), neuron);
            blocks[count++] =
                DiscBlock { _mm256_castsi256_pd(_mm256_and_si256(afterBegin, beforeEnd)),
                    x * kMaxMapY + y };
        }
    }
    return count;
}

// The learning rule on one block.
[[gnu::target("avx2")]] inline void PullBlock(
    WidePlane& plane, const DiscBlock& block, __m256d v, __m256d gain, __m256d& largest)
{
    double* wide = plane.data() + block.first;
    const __m256d old = _mm256_loadu_pd(wide);
    const __m256d change = _mm256_mul_pd(_mm256_sub_pd(v, old), gain);
    const __m256d stored = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_add_pd(old, change)));
    _mm256_storeu_pd(wide, _mm256_blendv_pd(old, stored, block.inDisc));
    // The new value first: like the scalar comparison, a change that is not a number never
    // becomes the largest.
    largest = _mm256_max_pd(_mm256_and_pd(Magnitude(change), block.inDisc), largest);
}

} // namespace

void SumDifferencesAvx2(const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, bool squares, NeuronDistances& sums)
{
    const int chunks = (extent.mapY + kLanes - 1) / kLanes;
    if (chunks == 0) {
        return;
    }
    const auto& table = squares ? kSquareSums : kAbsoluteSums;
    table[chunks - 1](wide, extent.mapX, components, sums);
}

[[gnu::target("avx2")]] double PullDiscAvx2(WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, const DiscLines& disc, double gain)
{
    DiscBlocks blocks;
    const int blockCount = BlocksOfDisc(extent, disc, blocks);
    const __m256d g = _mm256_set1_pd(gain);
    __m256d largest = _mm256_setzero_pd();
    for (int i = 0; i < components.count; ++i) {
        WidePlane& plane = wide[components.plane[i]];
        const __m256d v = _mm256_set1_pd(components.value[i]);
        for (int b = 0; b < blockCount; ++b) {
            PullBlock(plane, blocks[b], v, g, largest);
        }
    }
    alignas(32) std::array<double, kLanes> lanes {};
    _mm256_store_pd(lanes.data(), largest);
    return LargestOf(lanes.data(), kLanes, 0.0);
}

[[gnu::target("avx2")]] int NearestIndexAvx2(
    const NeuronDistances& distances, const MapExtent& extent, double far)
{
    const int chunks = (extent.mapY + kLanes - 1) / kLanes;
    const __m256d farLanes = _mm256_set1_pd(far);
    const __m256d laneOffsets = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    // Lanes past the last line of the map count as far away.
    const __m256d lastValid =
        _mm256_cmp_pd(_mm256_add_pd(_mm256_set1_pd(kLanes * (chunks - 1)), laneOffsets),
            _mm256_set1_pd(extent.mapY), _CMP_LT_OQ);
    __m256d best = farLanes;
    __m256d index = _mm256_set1_pd(-1.0);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int k = 0; k < chunks; ++k) {
            const int first = x * kMaxMapY + kLanes * k;
            __m256d d = _mm256_loadu_pd(distances.data() + first);
            if (k == chunks - 1) {
                d = _mm256_blendv_pd(farLanes, d, lastValid);
            }
            // Strictly smaller keeps each lane's first neuron on ties.
            const __m256d nearer = _mm256_cmp_pd(d, best, _CMP_LT_OQ);
            best = _mm256_blendv_pd(best, d, nearer);
            index =
                _mm256_blendv_pd(index, _mm256_add_pd(_mm256_set1_pd(first), laneOffsets), nearer);
        }
    }
    alignas(32) std::array<double, kLanes> bestLanes {};
    alignas(32) std::array<double, kLanes> indexLanes {};
    _mm256_store_pd(bestLanes.data(), best);
    _mm256_store_pd(indexLanes.data(), index);
    return FirstOfLanes(bestLanes.data(), indexLanes.data(), kLanes);
}

} // namespace nalvor::detail
