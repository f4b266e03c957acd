// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_kernels_lanes.h"

#include <immintrin.h>

namespace nalvor::detail {
namespace {

struct Avx2Lanes
{
    using Vector = __m256d;
    using Mask = __m256d;
    // Doubles: widening four floats costs as much as the arithmetic on them.
    using Weight = double;
    static constexpr int kCount = 4;
    static constexpr int kRegisters = 16;
    // Ten sums, the vector they add and its difference fill most of the registers.
    static constexpr int kBlock = 10;
    static constexpr bool kScalarRest = false;

    static Vector Zero() { return _mm256_setzero_pd(); }
    static Vector Set1(double value) { return _mm256_set1_pd(value); }
    static Vector Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm256_storeu_pd(p, v); }
    static Vector LoadWeights(const double* p) { return Load(p); }
    static void StoreWeights(double* p, Vector v) { Store(p, v); }
    static Vector ThroughFloat(Vector v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }
    static Vector Sub(Vector a, Vector b) { return _mm256_sub_pd(a, b); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_pd(a, b); }
    static Vector Magnitude(Vector v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    static Mask MaskOf(unsigned bits)
    {
        const __m256i laneBits = _mm256_setr_epi64x(1, 2, 4, 8);
        const __m256i set = _mm256_and_si256(_mm256_set1_epi64x(bits), laneBits);
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(set, laneBits));
    }
    static Mask Less(Vector a, Vector b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static Vector Select(Mask mask, Vector yes, Vector no)
    {
        return _mm256_blendv_pd(no, yes, mask);
    }
    static Vector KeepIn(Mask mask, Vector v) { return _mm256_and_pd(mask, v); }
    // Whole vectors tile every line, so the lanes outside the mask are still inside it.
    static Vector LoadIn(const double* p, Mask mask, Vector otherwise)
    {
        return Select(mask, Load(p), otherwise);
    }
    // x86's own maximum keeps the second where the first is not a number.
    static Vector Larger(Vector first, Vector second) { return _mm256_max_pd(first, second); }
};

static_assert(kMaxMapY % Avx2Lanes::kCount == 0);

} // namespace

constinit const Kernels kAvx2Kernels = KernelsOver<Avx2Lanes>();

} // namespace nalvor::detail
