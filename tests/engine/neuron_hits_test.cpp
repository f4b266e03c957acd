// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_evaluation.h"
#include "engine/neuron_hits.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeSimulator;

// Neurons at 0, 1, 2 and 3 along one line; patterns near 0, 0, 3 and (tied) 1.5.
std::unique_ptr<Simulator> LineMap()
{
    auto sim = MakeSimulator(4, 1, 1, 1);
    for (int x = 0; x < 4; ++x) {
        test::SetNeuron(*sim, x, 0, { static_cast<float>(x) });
    }
    test::SetPattern(*sim, 0, { 0.1F });
    test::SetPattern(*sim, 1, { -0.2F });
    test::SetPattern(*sim, 2, { 2.9F });
    test::SetPattern(*sim, 3, { 1.5F });
    // Lets patterns of all types take part; a test that wants one left out switches its type off
    // afterwards.
    sim->state.typeEnabled.fill(1);
    return sim;
}

// Patterns 0 and 1 go to neuron 0, pattern 2 to neuron 3 and pattern 3 to neuron 1. Neuron 2 stays
// empty, and the largest count is 2.
TEST(NeuronHits, CountsTheWinnersOfThePatternsThatTakePart)
{
    auto sim = LineMap();
    // Old winners in the results are not what is counted.
    sim->results.patternWinner.fill({ 3, 0 });
    const NeuronHits hits = CountHits(*sim);
    EXPECT_EQ(hits.count[0][0], 2);
    EXPECT_EQ(hits.count[1][0], 1); // the tie at 1.5 goes to the first neuron in scan order
    EXPECT_EQ(hits.count[2][0], 0);
    EXPECT_EQ(hits.count[3][0], 1);
    EXPECT_EQ(hits.patterns, 4);
    EXPECT_EQ(hits.emptyNeurons, 1);
    EXPECT_EQ(hits.most, 2);
    EXPECT_EQ(hits.winners[3], (NeuronPosition { 1, 0 }));
}

// Neuron 0 keeps only the hit of pattern 1. The left-out pattern has an empty winner, which cannot
// be mistaken for a win by neuron (0, 0).
TEST(NeuronHits, LeavesOutDisabledTypes)
{
    auto sim = LineMap();
    sim->patternSet.patternTypes[0] = 2;
    sim->state.typeEnabled[2] = 0;
    const NeuronHits hits = CountHits(*sim);
    EXPECT_EQ(hits.count[0][0], 1);
    EXPECT_EQ(hits.patterns, 3);
    EXPECT_FALSE(hits.winners[0].has_value());
}

TEST(NeuronHits, FindsTheWinnersThatEvaluateMapStores)
{
    auto sim = LineMap();
    PatternWinners winners;
    FindWinners(*sim, FastestVectorPath(), winners);
    // Must be checked before EvaluateMap, which sets the flag: FindWinners writes to its argument
    // and leaves the stored results unmarked.
    EXPECT_EQ(sim->results.winnersValid, 0);
    EvaluateMap(*sim);
    for (int p = 0; p < sim->state.patternCount; ++p) {
        // Stops the test here, since reading an empty optional on the next line would be
        // undefined.
        ASSERT_TRUE(winners[p].has_value());
        EXPECT_EQ(*winners[p], sim->results.patternWinner[p]);
    }
}

} // namespace
} // namespace nalvor
