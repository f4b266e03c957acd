// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/presentation.h"

#include "core/random_generator.h"
#include "core/simulator.h"
#include "engine/map_extent.h"

#include <algorithm>

namespace nalvor {
namespace {

// 1 / kRandomMax to six digits, as the noise has always been computed: r * kNoiseScale * 2 - 1
// spreads the draws over [-1, 1]. The exact quotient would move some noise values by an ulp.
constexpr double kNoiseScale = 3.05184e-05;

} // namespace

void ApplySchedule(SimulatorState& state)
{
    state.epsilon = (state.epsilonIterations - state.iteration) * state.epsilon0
        / (state.epsilonIterations - state.scheduleOrigin);
    state.delta = (state.deltaIterations - state.iteration) * state.delta0
        / (state.deltaIterations - state.scheduleOrigin);
    state.epsilon = std::max(state.epsilon, kMinEpsilon);
    state.delta = std::max(state.delta, kMinDelta);
    state.deltaSquared = state.delta * state.delta;
}

int PatternOfDraw(int r, int patternCount)
{
    const int p = static_cast<int>(static_cast<double>(r) * patternCount / kRandomMax);
    return std::min(p, patternCount - 1);
}

PatternVector PresentPattern(Simulator& sim, const MapExtent& extent, int p)
{
    const PatternVector& pattern = sim.patternSet.patterns[p];
    PatternVector presented = pattern;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            const int r = sim.random.Next();
            presented[col][row] = static_cast<float>(
                ((r * kNoiseScale * 2) - 1) * sim.state.noiseAmplitude + pattern[col][row]);
        }
    }
    return presented;
}

} // namespace nalvor
