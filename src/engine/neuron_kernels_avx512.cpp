// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_kernels_lanes.h"

#include <immintrin.h>

namespace nalvor::detail {
namespace {

// AVX-512F alone: its masks pick the lanes, and a masked load reads none of the others.
struct Avx512Lanes
{
    using Vector = __m512d;
    using Mask = __mmask8;
    using Weight = float;
    static constexpr int kCount = 8;
    static constexpr int kRegisters = 32;
    // Eight sums, fewer than the registers would hold: measured at the limits, a presentation
    // takes 1.8 µs with blocks of eight against 2.0 µs with blocks of twenty-five. A line of the
    // largest map is two and a half vectors, the whole map fifty.
    static constexpr int kBlock = 8;
    static constexpr bool kScalarRest = false;
    // The masked forms of three operations with every lane set: GCC 12 takes the unmasked
    // forms' undefined source for a use of an uninitialised value.
    static constexpr Mask kEveryLane = 0xFF;

    static Vector Zero() { return _mm512_setzero_pd(); }
    static Vector Set1(double value) { return _mm512_set1_pd(value); }
    static Vector Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm512_storeu_pd(p, v); }
    static Vector LoadWeights(const float* p)
    {
        return _mm512_maskz_cvtps_pd(kEveryLane, _mm256_loadu_ps(p));
    }
    static void StoreWeights(float* p, Vector v)
    {
        _mm256_storeu_ps(p, _mm512_maskz_cvtpd_ps(kEveryLane, v));
    }
    static Vector ThroughFloat(Vector v) { return v; }
    // a - b * 1, rounded once: the same bits as the subtraction, on the units that multiply,
    // which the additions and conversions leave idle.
    static Vector Sub(Vector a, Vector b) { return _mm512_fnmadd_pd(b, _mm512_set1_pd(1.0), a); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_pd(a, b); }
    static Vector Magnitude(Vector v) { return _mm512_abs_pd(v); }
    static Mask MaskOf(unsigned bits) { return static_cast<Mask>(bits); }
    static Mask Less(Vector a, Vector b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static Vector Select(Mask mask, Vector yes, Vector no)
    {
        return _mm512_mask_blend_pd(mask, no, yes);
    }
    static Vector KeepIn(Mask mask, Vector v) { return _mm512_maskz_mov_pd(mask, v); }
    static Vector LoadIn(const double* p, Mask mask, Vector otherwise)
    {
        return _mm512_mask_loadu_pd(otherwise, mask, p);
    }
    // x86's own maximum keeps the second where the first is not a number.
    static Vector Larger(Vector first, Vector second)
    {
        return _mm512_maskz_max_pd(kEveryLane, first, second);
    }
};

} // namespace

constinit const Kernels kAvx512Kernels = KernelsOver<Avx512Lanes>();

} // namespace nalvor::detail
