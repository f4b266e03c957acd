// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_evaluation.h"
#include "reference_rule.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeSimulator;

// Checks that EvaluateMap gives a pattern the position of its nearest neuron, and that
// MeasurePattern yields the same distances as the plain reference rule. The cases build a small
// simulator by hand, run the engine, and read the winners back from sim->results. Expected winners
// rest on strict comparison in scan order, x outer and y inner, starting from a limit of 1e10.
// Winner entries are often filled with an impossible position first, so an entry that was not
// written shows up.
TEST(EvaluateMap, FindsTheNearestNeuronOfEveryPattern)
{
    auto sim = MakeSimulator(3, 2, 2, 1);
    test::FillWeights(*sim, 0.0F);
    test::SetNeuron(*sim, 2, 1, { 1.0F, 1.0F });
    test::SetNeuron(*sim, 1, 0, { -1.0F, 2.0F });
    test::SetPattern(*sim, 0, { 0.9F, 1.2F });
    test::SetPattern(*sim, 1, { -0.8F, 1.5F });
    // Four neurons still have zero weights and tie for this pattern; (0, 0) is the first of them
    // in scan order.
    test::SetPattern(*sim, 2, { 0.1F, -0.1F });
    EvaluateMap(*sim);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 2, 1 }));
    EXPECT_EQ(sim->results.patternWinner[1], (NeuronPosition { 1, 0 }));
    EXPECT_EQ(sim->results.patternWinner[2], (NeuronPosition { 0, 0 }));
    EXPECT_EQ(sim->results.winnersValid, 1);
}

// Both candidates lie exactly 0.5 from the pattern at 1.0, one below and one above, while the rest
// lie 9 away. The pair (1, 3) and (2, 0) shows that the smaller x wins even with the larger y.
TEST(EvaluateMap, TiesGoToTheFirstNeuronInScanOrder)
{
    const struct
    {
        NeuronPosition first;
        NeuronPosition second;
    } cases[] = { { { 1, 3 }, { 2, 0 } }, { { 2, 0 }, { 2, 2 } }, { { 0, 1 }, { 0, 2 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first.x << c.first.y);
        auto sim = MakeSimulator(4, 4, 1, 1);
        test::FillWeights(*sim, 10.0F);
        test::SetPattern(*sim, 0, { 1.0F });
        // The expected loser is written first, so the order of writing cannot explain the result.
        test::SetNeuron(*sim, c.second.x, c.second.y, { 0.5F });
        test::SetNeuron(*sim, c.first.x, c.first.y, { 1.5F });
        EvaluateMap(*sim);
        EXPECT_EQ(sim->results.patternWinner[0], c.first);
    }
}

TEST(EvaluateMap, SkipsMissingComponentsAndMeasuresAsAsked)
{
    auto sim = MakeSimulator(3, 1, 2, 1);
    // Pattern components above this value count as missing. Weights are not masked: the 9.0 and
    // -9.0 weights count in full for pattern 1.
    sim->state.missingAbove = 5.0F;
    test::SetNeuron(*sim, 0, 0, { 0.0F, 9.0F });
    test::SetNeuron(*sim, 1, 0, { 1.0F, -9.0F });
    test::SetNeuron(*sim, 2, 0, { 5.0F, 5.0F });
    // Counting its missing component would give pattern 0 to neuron 0.
    test::SetPattern(*sim, 0, { 0.8F, 9.0F });
    // Manhattan 9, 10, 10; Euclidean 9, 9.06, 7.07.
    test::SetPattern(*sim, 1, { 0.0F, 0.0F });
    // Both components are missing, so the distance to each neuron is 0 and the tie goes to neuron
    // (0, 0) under both measures.
    test::SetPattern(*sim, 2, { 9.0F, 9.0F });
    const struct
    {
        int measure;
        NeuronPosition second;
    } cases[] = { { kDistanceManhattan, { 0, 0 } }, { kDistanceEuclidean, { 2, 0 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        sim->state.distanceMeasure = c.measure;
        // Clears the winners of the previous measure, which would otherwise satisfy the checks for
        // patterns 0 and 2.
        sim->results.patternWinner.fill({ 7, 7 });
        EvaluateMap(*sim);
        EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
        EXPECT_EQ(sim->results.patternWinner[1], c.second);
        EXPECT_EQ(sim->results.patternWinner[2], (NeuronPosition { 0, 0 }));
    }
}

// The distances that the recall display shades by are the winner search's, bit for bit.
TEST(MeasurePattern, GivesEachNeuronTheDistanceThatSkipsTheMissingComponents)
{
    auto sim = MakeSimulator(3, 2, 2, 2);
    sim->state.missingAbove = 5.0F;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            test::SetNeuron(*sim, x, y,
                { 0.1F * static_cast<float>(x), -0.3F * static_cast<float>(y), 0.7F, 9.0F });
        }
    }
    test::SetPattern(*sim, 0, { 0.25F, -0.5F, 0.6F, 0.1F });
    test::SetPattern(*sim, 1, { 0.25F, 6.0F, 0.6F, 9.0F });
    // Lacks all its components, so its distances are 0; pattern 1 lacks two of four and pattern 0
    // none.
    test::SetPattern(*sim, 2, { 7.0F, 7.0F, 7.0F, 7.0F });
    for (const int measure : { kDistanceManhattan, kDistanceEuclidean }) {
        sim->state.distanceMeasure = measure;
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(testing::Message() << "measure " << measure << ", pattern " << p);
            NeuronDistances distances {};
            MeasurePattern(*sim, p, distances);
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 2; ++y) {
                    // A line of the table is kMaxMapY long whatever the map's height, so neuron
                    // (2, 1) is at 2 * kMaxMapY + 1, not at 2 * 2 + 1.
                    EXPECT_EQ(distances[static_cast<std::size_t>(x * kMaxMapY + y)],
                        reference::PatternDistance(*sim, sim->patternSet.patterns[p], p, x, y));
                }
            }
        }
    }
}

// An entry keeps its old value when no neuron comes closer than 1e10, as with the distance of 2e10
// here, or when its index is not below patternCount.
TEST(EvaluateMap, LeavesEntriesItCannotDecide)
{
    auto sim = MakeSimulator(2, 2, 1, 1);
    test::FillWeights(*sim, 2e10F);
    test::SetPattern(*sim, 0, { 0.0F });
    test::SetPattern(*sim, 1, { 0.0F });
    sim->state.patternCount = 1;
    sim->results.patternWinner.fill({ 5, 6 });
    EvaluateMap(*sim);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 5, 6 })) << "no distance below 1e10";
    EXPECT_EQ(sim->results.patternWinner[1], (NeuronPosition { 5, 6 })) << "beyond patternCount";

    sim->state.patternCount = 0;
    EvaluateMap(*sim);
    EXPECT_EQ(sim->results.winnersValid, 1);
}

TEST(EvaluateMap, OneNeuronWinsEverything)
{
    auto sim = MakeSimulator(1, 1, 3, 2);
    for (int p = 0; p < 4; ++p) {
        test::SetPattern(*sim, p, { 1.0F * p, 2.0F, -3.0F, 0.5F, 8.0F, -1.0F });
    }
    // Position (3, 3) is outside the 1 x 1 map, so finding (0, 0) proves that the entry was
    // written.
    sim->results.patternWinner.fill({ 3, 3 });
    EvaluateMap(*sim);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(sim->results.patternWinner[p], (NeuronPosition { 0, 0 }));
    }
}

} // namespace
} // namespace nalvor
