// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random_generator.h"
#include "engine/weight_init.h"
#include "simulator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeSimulator;

// The order of the draws is part of the result: x, then y, then input column, with the input row
// changing fastest. Exchanging loops would give other weights for the same seed.
TEST(RandomizeWeights, DrawsNeuronByNeuronRowFastest)
{
    auto sim = MakeSimulator(2, 3, 2, 2);
    // Cleared first, so the 1 at the end has to come from RandomizeWeights.
    sim->state.weightsLoaded = 0;
    sim->state.randomLow = -0.5;
    sim->state.randomHigh = 0.25;
    RandomizeWeights(*sim, 1234);

    RandomGenerator expected;
    expected.Seed(1234);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int col = 0; col < 2; ++col) {
                for (int row = 0; row < 2; ++row) {
                    const int r = expected.Next();
                    // The span is 0.25 + 0.5 = 0.75, so a draw of 0 gives -0.5 and kRandomMax
                    // gives 0.25. The sum is formed in double and rounded to float once.
                    EXPECT_EQ(sim->weightMap.weights[col][row][x][y],
                        static_cast<float>(0.75 * r / kRandomMax - 0.5));
                }
            }
        }
    }
    EXPECT_EQ(sim->state.weightsLoaded, 1);
}

TEST(RandomizeWeights, ExchangesReversedBoundsInTheState)
{
    auto sim = MakeSimulator(20, 20, 12, 4);
    sim->state.randomLow = 0.2;
    sim->state.randomHigh = -0.2;
    RandomizeWeights(*sim, 77);
    EXPECT_EQ(sim->state.randomLow, -0.2);
    EXPECT_EQ(sim->state.randomHigh, 0.2);
    for (const auto& component : sim->weightMap.weights) {
        for (const auto& plane : component) {
            for (const auto& line : plane) {
                for (const float w : line) {
                    // The bounds are floats because 0.2F lies slightly above the double 0.2: a
                    // weight at the upper bound would fail against the double.
                    ASSERT_GE(w, -0.2F);
                    ASSERT_LE(w, 0.2F);
                }
            }
        }
    }
}

TEST(RandomizeWeights, EqualBoundsGiveThatValueAndLeaveTheRestAlone)
{
    auto sim = MakeSimulator(3, 2, 2, 3);
    // A marker in the whole array, to show that entries outside the 3x2 map and its 2x3 inputs are
    // not written.
    test::FillWeights(*sim, 7.0F);
    sim->state.randomLow = 0.1;
    sim->state.randomHigh = 0.1;
    RandomizeWeights(*sim, 5);
    const auto& w = sim->weightMap.weights;
    for (int col = 0; col < kMaxInputCols; ++col) {
        for (int row = 0; row < kMaxInputRows; ++row) {
            for (int x = 0; x < kMaxMapX; ++x) {
                for (int y = 0; y < kMaxMapY; ++y) {
                    const bool active = col < 2 && row < 3 && x < 3 && y < 2;
                    ASSERT_EQ(w[col][row][x][y], active ? 0.1F : 7.0F);
                }
            }
        }
    }
}

TEST(NormalizeWeights, ScalesEveryNeuronToUnitLength)
{
    auto sim = MakeSimulator(4, 3, 3, 2);
    sim->state.randomLow = -3.0;
    sim->state.randomHigh = 2.0;
    RandomizeWeights(*sim, 99);
    NormalizeWeights(*sim);
    const auto& w = sim->weightMap.weights;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            double sum = 0.0;
            for (int col = 0; col < 3; ++col) {
                for (int row = 0; row < 2; ++row) {
                    sum += static_cast<double>(w[col][row][x][y]) * w[col][row][x][y];
                }
            }
            // The stored components are rounded to float, so their squares add up to 1 only within
            // a tolerance.
            EXPECT_NEAR(sum, 1.0, 1e-6);
        }
    }
}

// (3, 4) has length 5 and becomes (0.6, 0.8). The components of the second neuron have no exact
// float, so a norm or quotient rounded too early could show there.
TEST(NormalizeWeights, DividesByTheNormInDouble)
{
    auto sim = MakeSimulator(1, 2, 2, 1);
    test::SetNeuron(*sim, 0, 0, { 3.0F, 4.0F });
    test::SetNeuron(*sim, 0, 1, { 0.1F, -0.7F });
    NormalizeWeights(*sim);
    const auto& w = sim->weightMap.weights;
    EXPECT_EQ(w[0][0][0][0], 0.6F);
    EXPECT_EQ(w[1][0][0][0], 0.8F);
    const double norm = std::sqrt(double(0.1F) * double(0.1F) + double(-0.7F) * double(-0.7F));
    EXPECT_EQ(w[0][0][0][1], static_cast<float>(0.1F / norm));
    EXPECT_EQ(w[1][0][0][1], static_cast<float>(-0.7F / norm));
}

// A zero vector has no length to divide by and stays as it is; -2 becomes -1 and 0.5 becomes 1.
TEST(NormalizeWeights, LeavesZeroVectorsAndInactiveEntries)
{
    auto sim = MakeSimulator(2, 2, 1, 1);
    test::FillWeights(*sim, 5.0F);
    test::SetNeuron(*sim, 0, 0, { 0.0F });
    test::SetNeuron(*sim, 0, 1, { -2.0F });
    test::SetNeuron(*sim, 1, 0, { 0.5F });
    test::SetNeuron(*sim, 1, 1, { 0.0F });
    NormalizeWeights(*sim);
    const auto& w = sim->weightMap.weights;
    EXPECT_EQ(w[0][0][0][0], 0.0F);
    EXPECT_EQ(w[0][0][0][1], -1.0F);
    EXPECT_EQ(w[0][0][1][0], 1.0F);
    EXPECT_EQ(w[0][0][1][1], 0.0F);
    // One step past the active shape in each index: x, y, input row and input column.
    EXPECT_EQ(w[0][0][2][0], 5.0F);
    EXPECT_EQ(w[0][0][0][2], 5.0F);
    EXPECT_EQ(w[0][1][0][0], 5.0F);
    EXPECT_EQ(w[1][0][0][0], 5.0F);
}

// With one component the length is |w|, so w / |w| is 1 or -1. The square of a float is exact in
// double, which makes a comparison without tolerance possible. A weight of 0 stays 0 and is
// accepted too.
TEST(NormalizeWeights, SingleDrawOnA1x1MapBecomesPlusOrMinusOne)
{
    auto sim = MakeSimulator(1, 1, 1, 1);
    for (const std::uint16_t seed : { 1, 2, 3, 500, 65535 }) {
        SCOPED_TRACE(seed);
        RandomizeWeights(*sim, seed);
        RandomGenerator generator;
        generator.Seed(seed);
        // Discards the number used for the weight; the one after it must be what the simulator
        // draws next.
        generator.Next();
        const int next = generator.Next();
        EXPECT_EQ(sim->random.Next(), next) << "exactly one number is drawn";
        NormalizeWeights(*sim);
        const float w = sim->weightMap.weights[0][0][0][0];
        EXPECT_TRUE(w == 1.0F || w == -1.0F || w == 0.0F) << w;
    }
}

TEST(NormalizeWeights, ZeroBoundsLeaveEveryNeuronAtZero)
{
    auto sim = MakeSimulator(3, 3, 2, 2);
    sim->state.randomLow = 0.0;
    sim->state.randomHigh = 0.0;
    RandomizeWeights(*sim, 8);
    NormalizeWeights(*sim);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            // A division by the zero length would give NaN, which is unequal to 0 and would fail
            // here.
            EXPECT_EQ(sim->weightMap.weights[1][1][x][y], 0.0F);
            EXPECT_EQ(sim->weightMap.weights[0][0][x][y], 0.0F);
        }
    }
}

} // namespace
} // namespace nalvor
