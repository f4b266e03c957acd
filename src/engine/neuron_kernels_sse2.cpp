// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_kernels_lanes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#else
// The same intrinsics, carried out lane for lane with the same roundings on NEON or in C.
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/sse2.h>
#endif

namespace nalvor::detail {
namespace {

struct Sse2Lanes
{
    using Vector = __m128d;
    using Mask = __m128d;
    // Doubles: widening two floats costs as much as the arithmetic on them.
    using Weight = double;
    static constexpr int kCount = 2;
    static constexpr int kRegisters = 16;
    // Ten sums, the vector they add and its difference fill most of the registers.
    static constexpr int kBlock = 10;
    static constexpr bool kScalarRest = true;

    static Vector Zero() { return _mm_setzero_pd(); }
    static Vector Set1(double value) { return _mm_set1_pd(value); }
    static Vector Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm_storeu_pd(p, v); }
    static Vector LoadWeights(const double* p) { return Load(p); }
    static void StoreWeights(double* p, Vector v) { Store(p, v); }
    static Vector ThroughFloat(Vector v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
    static Vector Sub(Vector a, Vector b) { return _mm_sub_pd(a, b); }
    static Vector Add(Vector a, Vector b) { return _mm_add_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm_mul_pd(a, b); }
    static Vector Magnitude(Vector v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
    static Mask MaskOf(unsigned bits)
    {
        // Each lane's two halves test its own bit.
        const __m128i laneBits = _mm_setr_epi32(1, 1, 2, 2);
        const __m128i set = _mm_and_si128(_mm_set1_epi32(static_cast<int>(bits)), laneBits);
        return _mm_castsi128_pd(_mm_cmpeq_epi32(set, laneBits));
    }
    static Mask Less(Vector a, Vector b) { return _mm_cmplt_pd(a, b); }
    static Vector Select(Mask mask, Vector yes, Vector no)
    {
        return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
    }
    // Whole vectors tile every line, so the lanes outside the mask are still inside it.
    static Vector LoadIn(const double* p, Mask mask, Vector otherwise)
    {
        return Select(mask, Load(p), otherwise);
    }
    // Spelled out, since SIMDe's maximum on NEON lets a value that is not a number through.
    static Vector Larger(Vector first, Vector second)
    {
        return Select(_mm_cmpgt_pd(first, second), first, second);
    }
};

static_assert(kMaxMapY % Sse2Lanes::kCount == 0);

} // namespace

constinit const Kernels kSse2Kernels = KernelsOver<Sse2Lanes>();

} // namespace nalvor::detail
