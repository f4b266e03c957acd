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
    Avx512,
};

// AVX2 and AVX-512 are built only for x86-64 processors.
#ifdef NALVOR_X86_KERNELS
inline constexpr bool kX86KernelsBuilt = true;
#else
inline constexpr bool kX86KernelsBuilt = false;
#endif

// Whether the path is built and both this processor and its operating system run it.
bool VectorPathSupported(VectorPath path);

// The fastest path this processor runs.
VectorPath FastestVectorPath();

} // namespace nalvor
