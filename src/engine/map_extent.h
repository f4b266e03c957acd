// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"
#include "core/simulator_state.h"

#include <algorithm>

namespace nalvor {

struct MapExtent
{
    int mapX = 0;
    int mapY = 0;
    int inputCols = 0;
    int inputRows = 0;
    int patternCount = 0;

    bool operator==(const MapExtent&) const = default;
};

// The dimensions of the state held within the capacities of the arrays, so that a damaged header
// can never take a loop outside them.
inline MapExtent ActiveExtent(const SimulatorState& state)
{
    return MapExtent {
        std::clamp(state.mapX, 0, kMaxMapX),
        std::clamp(state.mapY, 0, kMaxMapY),
        std::clamp(state.inputCols, 0, kMaxInputCols),
        std::clamp(state.inputRows, 0, kMaxInputRows),
        std::clamp(state.patternCount, 0, kMaxPatterns),
    };
}

} // namespace nalvor
