// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The instruction sets the engine's inner loops are built for; every path gives the same bits.
// SSE2 runs everywhere: natively on x86, as WebAssembly's vectors in the page, and through
// SIMDe, lane for lane, on every other processor.
enum class VectorPath
{
    Sse2,
    Avx2,
};

// Built only for x86-64 processors.
#ifdef NALVOR_AVX2_KERNELS
inline constexpr bool kAvx2KernelsBuilt = true;
#else
inline constexpr bool kAvx2KernelsBuilt = false;
#endif

bool VectorPathSupported(VectorPath path);

// The fastest path this processor runs.
VectorPath FastestVectorPath();

} // namespace nalvor
