// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random_generator.h"
#include "engine/presentation.h"
#include "engine/train_iteration.h"
#include "simulator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace nalvor {
namespace {

using test::MakeSimulator;

// A map with one pattern of value 1, no noise and every weight at 10, far from the pattern.
std::unique_ptr<Simulator> MakeOnePatternMap(int mapX, int mapY, double delta0)
{
    auto sim = MakeSimulator(mapX, mapY, 1, 1);
    test::FillWeights(*sim, 10.0F);
    test::SetPattern(*sim, 0, { 1.0F });
    sim->state.epsilon0 = 0.5;
    sim->state.delta0 = delta0;
    // Puts the iteration back to 0, where the gain is epsilon0 unreduced, so the next
    // TrainIteration halves the distance to the pattern: 10 + (1 - 10) * 0.5 = 5.5.
    BeginTrainingRun(*sim, 3);
    return sim;
}

using NeuronSet = std::set<std::pair<int, int>>;

// The neurons of which any component differs from the map before.
NeuronSet MovedNeurons(const Simulator& sim, const WeightMap& before)
{
    // Walks the arrays to their maximum sizes rather than the active map, so a write outside the
    // active shape shows up as well.
    NeuronSet moved;
    for (int col = 0; col < kMaxInputCols; ++col) {
        for (int row = 0; row < kMaxInputRows; ++row) {
            for (int x = 0; x < kMaxMapX; ++x) {
                for (int y = 0; y < kMaxMapY; ++y) {
                    if (sim.weightMap.weights[col][row][x][y] != before.weights[col][row][x][y]) {
                        moved.insert({ x, y });
                    }
                }
            }
        }
    }
    return moved;
}

// The values follow a straight line over 200 iterations from 0.4 and 10: at 100 half is left. At
// 199 the line would give 0.002 and 0.05, and past 200 it turns negative, so the floors 0.01 and 1
// take over.
TEST(TrainIteration, ScheduleFallsToItsFloors)
{
    const struct
    {
        double iteration;
        double epsilon;
        double delta;
    } cases[] = { { 0, 0.4, 10.0 }, { 100, 0.2, 5.0 }, { 199, 0.01, 1.0 }, { 210, 0.01, 1.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iteration);
        auto sim = MakeSimulator(3, 3, 1, 1);
        BeginTrainingRun(*sim, 1);
        // Set after BeginTrainingRun, which puts the counter back to 0.
        sim->state.iteration = c.iteration;
        TrainIteration(*sim);
        EXPECT_DOUBLE_EQ(sim->state.epsilon, c.epsilon);
        EXPECT_DOUBLE_EQ(sim->state.delta, c.delta);
        EXPECT_DOUBLE_EQ(sim->state.deltaSquared, c.delta * c.delta);
        // TrainIteration reads the counter but leaves advancing it to its caller.
        EXPECT_EQ(sim->state.iteration, c.iteration);
    }
}

// The schedule is computed anew from the parameters in the state, so changes in mid-run take
// effect at once: 0.8 * (1 - 50 / 200) = 0.6 and 10 * (1 - 50 / 100) = 5.
TEST(TrainIteration, ScheduleTakesChangedParametersAtTheCurrentIteration)
{
    auto sim = MakeSimulator(3, 3, 1, 1);
    BeginTrainingRun(*sim, 1);
    sim->state.iteration = 50;
    sim->state.epsilon0 = 0.8;
    sim->state.deltaIterations = 100;
    TrainIteration(*sim);
    EXPECT_DOUBLE_EQ(sim->state.epsilon, 0.6);
    EXPECT_DOUBLE_EQ(sim->state.delta, 5.0);
}

TEST(TrainIteration, BeginTrainingRunResetsTheScheduleAndSeeds)
{
    auto sim = MakeSimulator(3, 3, 1, 1);
    // Values that differ from the reset ones, so that a field left alone is noticed.
    sim->state.iteration = 12;
    sim->state.scheduleOrigin = 4;
    sim->state.maxWeightChange = 0.3;
    sim->state.delta0 = 3.0;
    BeginTrainingRun(*sim, 4321);
    EXPECT_EQ(sim->state.epsilon, 0.4);
    EXPECT_EQ(sim->state.delta, 3.0);
    EXPECT_EQ(sim->state.deltaSquared, 9.0);
    EXPECT_EQ(sim->state.iteration, 0.0);
    EXPECT_EQ(sim->state.scheduleOrigin, 0.0);
    EXPECT_EQ(sim->state.maxWeightChange, 0.0);
    RandomGenerator expected;
    expected.Seed(4321);
    EXPECT_EQ(sim->random.Next(), expected.Next());
}

// A neuron moves when its squared grid distance to the winner is at most delta squared. Radius 1
// takes the four direct neighbours and leaves the diagonals at 2; radius 1.5 gives 2.25, which
// takes the diagonals but leaves the neurons two steps away at 4.
TEST(TrainIteration, UpdatesTheDiscAndLeavesTheRing)
{
    const struct
    {
        double delta0;
        NeuronSet moved;
    } cases[] = {
        { 1.0, { { 2, 2 }, { 1, 2 }, { 3, 2 }, { 2, 1 }, { 2, 3 } } },
        { 1.5,
            { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 2, 1 }, { 2, 2 }, { 2, 3 }, { 3, 1 }, { 3, 2 },
                { 3, 3 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta0);
        auto sim = MakeOnePatternMap(6, 6, c.delta0);
        sim->weightMap.weights[0][0][2][2] = 2.0F;
        const WeightMap before = sim->weightMap;
        TrainIteration(*sim);
        EXPECT_EQ(MovedNeurons(*sim, before), c.moved);
        EXPECT_EQ(sim->weightMap.weights[0][0][2][2], 1.5F);
        EXPECT_EQ(sim->weightMap.weights[0][0][1][2], 5.5F);
        // The largest change comes from the neighbours, 10 to 5.5; the winner moves by 0.5.
        EXPECT_EQ(sim->state.maxWeightChange, 4.5);
    }
}

// The scan runs over x, with y inside it. In the first and third case the loser has the lower y,
// so a scan with the loops exchanged would pick it.
TEST(TrainIteration, WinnerIsTheFirstInScanOrderOnTies)
{
    const struct
    {
        std::pair<int, int> first;
        std::pair<int, int> second;
    } cases[] = { { { 1, 3 }, { 2, 0 } }, { { 2, 0 }, { 2, 2 } }, { { 0, 3 }, { 3, 0 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.first << c.first.second);
        // Delta 0.5 is raised to the floor of 1, so direct neighbours still move. The two
        // candidates are further apart than that in each case, which keeps the loser at exactly
        // 0.5.
        auto sim = MakeOnePatternMap(4, 4, 0.5);
        // Both at distance 0.5 from the pattern, one below and one above it.
        sim->weightMap.weights[0][0][c.second.first][c.second.second] = 0.5F;
        sim->weightMap.weights[0][0][c.first.first][c.first.second] = 1.5F;
        TrainIteration(*sim);
        EXPECT_EQ(sim->weightMap.weights[0][0][c.first.first][c.first.second], 1.25F);
        EXPECT_EQ(sim->weightMap.weights[0][0][c.second.first][c.second.second], 0.5F);
    }
}

// The distance is 9 everywhere, so (0, 0) keeps the lead; the radius floor of 1 adds its two
// direct neighbours.
TEST(TrainIteration, EqualDistancesEverywhereMakeTheFirstNeuronWin)
{
    auto sim = MakeOnePatternMap(3, 3, 0.5);
    const WeightMap before = sim->weightMap;
    TrainIteration(*sim);
    EXPECT_EQ(MovedNeurons(*sim, before), (NeuronSet { { 0, 0 }, { 1, 0 }, { 0, 1 } }));
}

// On the first component alone the distances are 2, 9 and 1, so neuron 2 wins.
TEST(TrainIteration, MissingComponentsAreNeitherMeasuredNorUpdated)
{
    auto sim = MakeSimulator(3, 1, 2, 1);
    sim->state.missingAbove = 5.0F;
    test::SetPattern(*sim, 0, { 1.0F, 9.0F });
    // Counting the missing component would make neuron 0 win.
    test::SetNeuron(*sim, 0, 0, { 3.0F, 9.0F });
    test::SetNeuron(*sim, 1, 0, { 10.0F, 10.0F });
    test::SetNeuron(*sim, 2, 0, { 2.0F, -50.0F });
    sim->state.epsilon0 = 0.5;
    BeginTrainingRun(*sim, 9);
    // Late enough for both floors: the gain is 0.01 and the radius 1, which takes neuron 1 along
    // with the winner and leaves neuron 0, two steps away.
    sim->state.iteration = 199;
    TrainIteration(*sim);
    const auto& w = sim->weightMap.weights;
    EXPECT_EQ(w[0][0][2][0], static_cast<float>(2.0 + (1.0 - 2.0) * 0.01));
    EXPECT_EQ(w[1][0][2][0], -50.0F);
    EXPECT_EQ(w[0][0][1][0], static_cast<float>(10.0 + (1.0 - 10.0) * 0.01));
    EXPECT_EQ(w[1][0][1][0], 10.0F);
    EXPECT_EQ(w[0][0][0][0], 3.0F);
    EXPECT_EQ(w[1][0][0][0], 9.0F);
    EXPECT_EQ(sim->state.maxWeightChange, 9.0 * 0.01);
}

TEST(TrainIteration, AllMissingPatternChangesNothing)
{
    auto sim = MakeSimulator(3, 3, 2, 1);
    test::SetPattern(*sim, 0, { 8.0F, 9.0F });
    sim->state.missingAbove = 5.0F;
    test::FillWeights(*sim, 0.25F);
    BeginTrainingRun(*sim, 9);
    // Set after BeginTrainingRun, which would clear it, so the 0 expected below has to come from
    // TrainIteration.
    sim->state.maxWeightChange = 1.0;
    const WeightMap before = sim->weightMap;
    TrainIteration(*sim);
    EXPECT_TRUE(MovedNeurons(*sim, before).empty());
    EXPECT_EQ(sim->state.maxWeightChange, 0.0);
}

TEST(TrainIteration, SingleNeuronMovesByEpsilonTowardsThePattern)
{
    auto sim = MakeSimulator(1, 1, 1, 2);
    test::SetPattern(*sim, 0, { 1.0F, -1.0F });
    test::SetNeuron(*sim, 0, 0, { 0.2F, 0.0F });
    BeginTrainingRun(*sim, 9);
    TrainIteration(*sim);
    const double change = (1.0 - double(0.2F)) * 0.4;
    EXPECT_EQ(sim->weightMap.weights[0][0][0][0], static_cast<float>(0.2F + change));
    EXPECT_EQ(sim->weightMap.weights[0][1][0][0], static_cast<float>(-1.0 * 0.4));
    // Taken by magnitude: the second component changes by -0.4, the first by about 0.32.
    EXPECT_EQ(sim->state.maxWeightChange, 0.4);
}

// Two patterns mean two presentations, 0 to 0.5 and then to 0.75. The patterns are equal, so the
// indices drawn do not matter, and 0.25 instead of 0.5 shows that the maximum starts afresh at the
// second presentation.
TEST(TrainIteration, MaxWeightChangeComesFromTheLastPresentation)
{
    auto sim = MakeSimulator(1, 1, 1, 1);
    test::SetPattern(*sim, 0, { 1.0F });
    test::SetPattern(*sim, 1, { 1.0F });
    sim->state.epsilon0 = 0.5;
    BeginTrainingRun(*sim, 9);
    TrainIteration(*sim);
    EXPECT_EQ(sim->weightMap.weights[0][0][0][0], 0.75F);
    EXPECT_EQ(sim->state.maxWeightChange, 0.25);
}

TEST(TrainIteration, DrawsTheIndexThenOneNoiseNumberPerComponent)
{
    auto sim = MakeSimulator(1, 1, 2, 2);
    test::SetPattern(*sim, 0, { 0.0F, 0.0F, 0.0F, 0.0F });
    sim->state.noiseAmplitude = 1.0;
    sim->state.epsilon0 = 1.0;
    BeginTrainingRun(*sim, 2024);
    TrainIteration(*sim);
    RandomGenerator expected;
    expected.Seed(2024);
    expected.Next();
    // With a gain of 1 the neuron takes the presented values.
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) {
            const int r = expected.Next();
            const double noise = (r * 3.05184e-05 * 2) - 1;
            EXPECT_EQ(sim->weightMap.weights[col][row][0][0], static_cast<float>(noise));
            // The noise spreads the draws evenly over [-1, 1]: the literal is 1 / kRandomMax.
            const double even = 2.0 * r / kRandomMax - 1.0;
            // At the top draw, 32767, the rounded literal gives about 0.999993 where the even
            // formula gives 1, so the tolerance cannot be much tighter.
            EXPECT_NEAR(sim->weightMap.weights[col][row][0][0], even, 1e-5);
        }
    }
}

TEST(TrainIteration, NoPatternsNoPresentations)
{
    auto sim = MakeSimulator(2, 2, 1, 1);
    test::FillWeights(*sim, 0.5F);
    BeginTrainingRun(*sim, 1);
    const WeightMap before = sim->weightMap;
    TrainIteration(*sim);
    EXPECT_TRUE(MovedNeurons(*sim, before).empty());
    RandomGenerator expected;
    expected.Seed(1);
    // Still at its first number: without patterns not even an index is drawn.
    EXPECT_EQ(sim->random.Next(), expected.Next());
}

// The draw is scaled to the count and rounded down: for 400 patterns 81 gives about 0.99 and so 0,
// 82 about 1.001 and so 1. The highest draw must stay at 399, as 400 would be one past the last
// pattern.
TEST(PatternOfDraw, AlwaysNamesALoadedPattern)
{
    const struct
    {
        int r;
        int count;
        int p;
    } cases[] = { { 0, 400, 0 }, { 32767, 400, 399 }, { 32766, 400, 399 }, { 16384, 400, 200 },
        { 32767, 1, 0 }, { 16000, 1, 0 }, { 32767, 150, 149 }, { 81, 400, 0 }, { 82, 400, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " of " << c.count);
        EXPECT_EQ(PatternOfDraw(c.r, c.count), c.p);
    }
    for (int r = 0; r <= kRandomMax; ++r) {
        const int p = PatternOfDraw(r, 400);
        ASSERT_TRUE(p >= 0 && p < 400) << r;
    }
}

} // namespace
} // namespace nalvor
