// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/vector_path.h"

namespace nalvor {

bool VectorPathSupported(VectorPath path)
{
    switch (path) {
    case VectorPath::Sse2:
        return true;
    case VectorPath::Avx2:
#ifdef NALVOR_AVX2_KERNELS
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

VectorPath FastestVectorPath()
{
    return VectorPathSupported(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Sse2;
}

} // namespace nalvor
