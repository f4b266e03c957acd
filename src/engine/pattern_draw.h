#pragma once

#include "core/random_generator.h"

#include <algorithm>

namespace nalvor {

// The pattern that a draw r of 0..32767 names; the top draw would name one past the last.
inline int PatternOfDraw(int r, int patternCount)
{
    const int p = static_cast<int>(static_cast<double>(r) * patternCount / kRandomMax);
    return std::min(p, patternCount - 1);
}

} // namespace nalvor
