// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Pins the state a newly constructed Simulator holds before anything is loaded or run. The scalar
// settings are read through a const reference into the object and compared one by one. The large
// arrays are sampled at high indices, and the size of the whole object is held between two bounds,
// so the arrays have to stay inside it.
TEST(SimulatorState, StartsWithTheInitialValues)
{
    const Simulator sim;
    const SimulatorState& s = sim.state;
    EXPECT_EQ(s.runState, kRunIdle);
    EXPECT_EQ(s.displayMode, kDisplayNone);
    EXPECT_EQ(s.beepEnabled, 0);
    EXPECT_EQ(s.currentPattern, -1);
    EXPECT_EQ(s.mapX, 10);
    EXPECT_EQ(s.mapY, 10);
    EXPECT_EQ(s.totalIterations, 220);
    EXPECT_EQ(s.refreshEvery, 0);
    EXPECT_DOUBLE_EQ(s.epsilon0, 0.4);
    EXPECT_DOUBLE_EQ(s.delta0, 10.0);
    EXPECT_DOUBLE_EQ(s.epsilonIterations, 200.0);
    EXPECT_DOUBLE_EQ(s.deltaIterations, 200.0);
    EXPECT_DOUBLE_EQ(s.randomLow, -0.05);
    EXPECT_DOUBLE_EQ(s.randomHigh, 0.05);
    EXPECT_DOUBLE_EQ(s.discrimination, 0.125);
    EXPECT_FLOAT_EQ(s.positiveSaturation, 1.0F);
    EXPECT_FLOAT_EQ(s.negativeSaturation, -1.0F);
    EXPECT_TRUE(
        std::all_of(s.typeEnabled.begin(), s.typeEnabled.end(), [](int f) { return f == 0; }));
    EXPECT_EQ(s.patternsLoaded, 0);
    EXPECT_EQ(s.weightsLoaded, 0);
    EXPECT_EQ(s.distanceMeasure, kDistanceManhattan);
    EXPECT_TRUE(s.currentFile.empty());
    EXPECT_TRUE(s.errorText.empty());
}

TEST(SimulatorState, ArraysStartAsZeros)
{
    const auto sim = std::make_unique<Simulator>();
    // A high index in every dimension shows an array that was cleared only at its beginning.
    EXPECT_EQ(sim->weightMap.weights[11][3][19][19], 0.0F);
    EXPECT_EQ(sim->patternSet.patterns[399][11][3], 0.0F);
    EXPECT_EQ(sim->patternSet.patternTypes[399], 0);
    EXPECT_EQ(sim->results.patternWinner[399], (NeuronPosition { 0, 0 }));
    EXPECT_EQ(sim->results.winnersValid, 0);
    EXPECT_EQ(sim->results.activityValid, 0);
}

TEST(SimulatorState, HoldsItsArraysWithoutAllocating)
{
    // Fixed capacities: the whole simulator is a few hundred KB of plain arrays.
    EXPECT_GE(sizeof(Simulator), 76800U + 76800U + 800U);
    // 12 x 4 x 20 x 20 floats of 4 bytes make 76800 bytes, and so do 400 x 12 x 4. The lower bound
    // of 154400 fails if such arrays move to the heap, the upper one of 204800 if much is added.
    EXPECT_LT(sizeof(Simulator), 200U * 1024U);
}

} // namespace
} // namespace nalvor
