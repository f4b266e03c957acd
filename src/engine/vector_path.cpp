#include "engine/vector_path.h"

namespace nalvor {

bool VectorPathSupported(VectorPath path)
{
    switch (path) {
    case VectorPath::Baseline:
        return true;
    case VectorPath::Avx2:
        return static_cast<bool>(__builtin_cpu_supports("avx2"));
    }
    return false;
}

VectorPath FastestVectorPath()
{
    return VectorPathSupported(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Baseline;
}

} // namespace nalvor
