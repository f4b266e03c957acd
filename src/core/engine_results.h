// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"

#include <array>

namespace nalvor {

// Negative, so it can't equal a pattern index, and different from the -1 that currentPattern
// starts with.
inline constexpr int kNoPattern = -2;

struct NeuronPosition
{
    int x = 0;
    int y = 0;

    bool operator==(const NeuronPosition&) const = default;
};

using NeuronPatternTable = std::array<std::array<int, kMaxMapY>, kMaxMapX>; // [x][y]

struct EngineResults
{
    std::array<NeuronPosition, kMaxPatterns> patternWinner {};
    int winnersValid = 0;

    // Starts filled with 0, which is a valid pattern index and not kNoPattern.
    NeuronPatternTable closestPattern {};
    NeuronPatternTable secondPattern {};
    double minDistance = 0.0;
    double maxDistance = 0.0;
    int activityValid = 0;

    bool operator==(const EngineResults&) const = default;
};

} // namespace nalvor
