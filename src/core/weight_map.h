// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"

#include <array>

namespace nalvor {

using NeuronPlane = std::array<std::array<float, kMaxMapY>, kMaxMapX>; // [x][y]

// Holds one plane of map weights for each input cell, in fixed-size arrays that start at zero.
struct WeightMap
{
    std::array<std::array<NeuronPlane, kMaxInputRows>, kMaxInputCols>
        weights {}; // [col][row][x][y]
};

} // namespace nalvor
