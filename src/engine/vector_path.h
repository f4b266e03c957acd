#pragma once

namespace nalvor {

// The instruction sets the engine's inner loops are built for; every path gives the same bits.
enum class VectorPath
{
    Baseline,
    Avx2,
};

bool VectorPathSupported(VectorPath path);

// The fastest path this processor runs.
VectorPath FastestVectorPath();

} // namespace nalvor
