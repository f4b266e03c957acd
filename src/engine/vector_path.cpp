// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/vector_path.h"

#include <initializer_list>

#ifdef NALVOR_X86_KERNELS
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace nalvor {
namespace {

#ifdef NALVOR_X86_KERNELS
struct X86Support
{
    bool avx2 = false;
    bool avx512 = false;
};

// The register state that the operating system saves on a switch (XCR0): SSE's and AVX's
// halves, and for AVX-512 also the opmask registers and both parts of the ZMM registers.
constexpr unsigned long long kYmmState = 0x06;
constexpr unsigned long long kZmmState = 0xE6;

[[gnu::target("xsave")]] unsigned long long SavedState() { return _xgetbv(0); }

// The processor's instructions (CPUID) count only where the operating system saves their
// registers (XGETBV), or a thread switch would lose them.
X86Support ReadX86Support()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0
        || (ecx & bit_AVX) == 0) {
        return {};
    }
    const unsigned long long state = SavedState();
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) {
        return {};
    }
    X86Support support;
    support.avx2 = (ebx & bit_AVX2) != 0 && (state & kYmmState) == kYmmState;
    support.avx512 = (ebx & bit_AVX512F) != 0 && (state & kZmmState) == kZmmState;
    return support;
}

const X86Support& Support()
{
    static const X86Support support = ReadX86Support();
    return support;
}
#endif

} // namespace

bool VectorPathSupported(VectorPath path)
{
    switch (path) {
    case VectorPath::Sse2:
        return true;
    case VectorPath::Avx2:
#ifdef NALVOR_X86_KERNELS
        return Support().avx2;
#else
        return false;
#endif
    case VectorPath::Avx512:
#ifdef NALVOR_X86_KERNELS
        return Support().avx512;
#else
        return false;
#endif
    }
    return false;
}

VectorPath FastestVectorPath()
{
    for (const VectorPath path : { VectorPath::Avx512, VectorPath::Avx2 }) {
        if (VectorPathSupported(path)) {
            return path;
        }
    }
    return VectorPath::Sse2;
}

} // namespace nalvor
