// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"

#include <array>

namespace nalvor {

using PatternVector = std::array<std::array<float, kMaxInputRows>, kMaxInputCols>; // [col][row]

// Both arrays start zeroed, so an entry not yet filled reads as an all-zero pattern of type 0.
struct PatternSet
{
    std::array<PatternVector, kMaxPatterns> patterns {}; // [p][col][row]
    std::array<int, kMaxPatterns> patternTypes {};
};

} // namespace nalvor
