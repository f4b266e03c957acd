// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"

#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#else
// The same intrinsics, carried out lane for lane with the same roundings on NEON or in C.
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/sse2.h>
#endif

namespace nalvor::detail {
namespace {

constexpr int kLanes = 2;
constexpr int kMaxChunks = kMaxMapY / kLanes;

inline __m128d Magnitude(__m128d v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }

// Each neuron keeps its own sum in one lane, so it adds its components in the scalar order.
template <bool Squares, int Chunks>
void SumLines(
    const WideWeights& wide, int mapX, const ActiveComponents& components, NeuronDistances& sums)
{
    for (int x = 0; x < mapX; ++x) {
        // std::array<__m128d> would drop the vector type's alignment attribute.
        __m128d acc[Chunks]; // NOLINT(modernize-avoid-c-arrays)
#pragma GCC unroll 16
        for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
            acc[k] = _mm_setzero_pd();
        }
        for (int i = 0; i < components.count; ++i) {
            const double* w = wide[components.plane[i]].data() + LineStart(x);
            const __m128d v = _mm_set1_pd(components.value[i]);
#pragma GCC unroll 16
            for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
                const __m128d d = _mm_sub_pd(v, _mm_loadu_pd(w + kLanes * k));
                acc[k] = _mm_add_pd(acc[k], Squares ? _mm_mul_pd(d, d) : Magnitude(d));
            }
        }
#pragma GCC unroll 16
        for (std::ptrdiff_t k = 0; k < Chunks; ++k) {
            _mm_storeu_pd(sums.data() + LineStart(x) + kLanes * k, acc[k]);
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

inline __m128d Select(__m128d mask, __m128d yes, __m128d no)
{
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// The first where it is larger, else the second, as x86's own maximum does with a value that is
// not a number; spelled out, since SIMDe's maximum on NEON lets such a value through.
inline __m128d Larger(__m128d first, __m128d second)
{
    return Select(_mm_cmpgt_pd(first, second), first, second);
}

} // namespace

void SumDifferencesSse2(const WideWeights& wide, const MapExtent& extent,
    const ActiveComponents& components, bool squares, NeuronDistances& sums)
{
    const int chunks = (extent.mapY + kLanes - 1) / kLanes;
    if (chunks == 0) {
        return;
    }
    const auto& table = squares ? kSquareSums : kAbsoluteSums;
    table[chunks - 1](wide, extent.mapX, components, sums);
}

double PullDiscSse2(WideWeights& wide, const MapExtent& extent, const ActiveComponents& components,
    const DiscLines& disc, double gain)
{
    const __m128d g = _mm_set1_pd(gain);
    __m128d largest = _mm_setzero_pd();
    double maxChange = 0.0;
    for (int i = 0; i < components.count; ++i) {
        WidePlane& widePlane = wide[components.plane[i]];
        const double value = components.value[i];
        const __m128d v = _mm_set1_pd(value);
        for (int x = 0; x < extent.mapX; ++x) {
            double* wideLine = widePlane.data() + LineStart(x);
            int y = disc.begin[x];
            for (; y + kLanes <= disc.end[x]; y += kLanes) {
                const __m128d old = _mm_loadu_pd(wideLine + y);
                const __m128d change = _mm_mul_pd(_mm_sub_pd(v, old), g);
                _mm_storeu_pd(wideLine + y, _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(old, change))));
                // The new value first: like the scalar comparison, a change that is not a
                // number never becomes the largest.
                largest = Larger(Magnitude(change), largest);
            }
            for (; y < disc.end[x]; ++y) {
                PullWeight(wideLine[y], value, gain, maxChange);
            }
        }
    }
    alignas(16) std::array<double, kLanes> lanes {};
    _mm_store_pd(lanes.data(), largest);
    return LargestOf(lanes.data(), kLanes, maxChange);
}

int NearestIndexSse2(const NeuronDistances& distances, const MapExtent& extent, double far)
{
    const int chunks = (extent.mapY + kLanes - 1) / kLanes;
    const __m128d farLanes = _mm_set1_pd(far);
    const __m128d laneOffsets = _mm_setr_pd(0.0, 1.0);
    // Lanes past the last line of the map count as far away.
    const __m128d lastValid = _mm_cmplt_pd(
        _mm_add_pd(_mm_set1_pd(kLanes * (chunks - 1)), laneOffsets), _mm_set1_pd(extent.mapY));
    __m128d best = farLanes;
    __m128d index = _mm_set1_pd(-1.0);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int k = 0; k < chunks; ++k) {
            const int first = x * kMaxMapY + kLanes * k;
            __m128d d = _mm_loadu_pd(distances.data() + first);
            if (k == chunks - 1) {
                d = Select(lastValid, d, farLanes);
            }
            // Strictly smaller keeps each lane's first neuron on ties.
            const __m128d nearer = _mm_cmplt_pd(d, best);
            best = Select(nearer, d, best);
            index = Select(nearer, _mm_add_pd(_mm_set1_pd(first), laneOffsets), index);
        }
    }
    alignas(16) std::array<double, kLanes> bestLanes {};
    alignas(16) std::array<double, kLanes> indexLanes {};
    _mm_store_pd(bestLanes.data(), best);
    _mm_store_pd(indexLanes.data(), index);
    return FirstOfLanes(bestLanes.data(), indexLanes.data(), kLanes);
}

} // namespace nalvor::detail
