// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/learning_rule.h"

#include "core/simulator_state.h"
#include "engine/map_extent.h"

#include <algorithm>
#include <cmath>

namespace nalvor {
namespace {

bool WithinDisc(int dx, int dy, double deltaSquared) { return dx * dx + dy * dy <= deltaSquared; }

} // namespace

DiscLines DiscAround(NeuronPosition winner, const MapExtent& extent, double deltaSquared)
{
    DiscLines disc;
    if (extent.mapY == 0) {
        return disc;
    }
    for (int x = 0; x < extent.mapX; ++x) {
        const int dx = x - winner.x;
        if (!WithinDisc(dx, 0, deltaSquared)) {
            continue;
        }
        // The squared distance grows with |y - winner.y|, so each line holds one run. The root
        // is never below the half width, but may round up onto one just outside.
        int half =
            static_cast<int>(std::min(std::sqrt(deltaSquared - dx * dx), double { kMaxMapY }));
        while (half > 0 && !WithinDisc(dx, half, deltaSquared)) {
            --half;
        }
        disc.begin[x] = std::max(winner.y - half, 0);
        disc.end[x] = std::min(winner.y + half + 1, extent.mapY);
    }
    return disc;
}

double NeighbourhoodGain(const SimulatorState& state)
{
    // The schedule keeps epsilon at 0.01 or more, so the ring's and the outer neurons' gains are
    // never positive: only the disc moves, and all of it at gain epsilon.
    return state.epsilon;
}

} // namespace nalvor
