// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/u_matrix.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeSimulator;

// One component per neuron, given as rows of y for each x.
std::unique_ptr<Simulator> ThreeByThreeMap()
{
    auto sim = MakeSimulator(3, 3, 1, 1);
    const float weights[3][3] = { { 0, 1, 3 }, { 2, 2, 6 }, { 4, 0, 5 } };
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            test::SetNeuron(*sim, x, y, { weights[x][y] });
        }
    }
    return sim;
}

// An entry is the sum of the distances to the direct neighbours that exist, divided by their
// number: at (2, 1), weight 0, the neighbours 2, 4 and 5 give 11 / 3.
TEST(UMatrix, AveragesOnlyTheNeighboursOnTheMap)
{
    const auto sim = ThreeByThreeMap();
    const NeuronValueTable u = ComputeUMatrix(*sim);
    const struct
    {
        int x;
        int y;
        double expected;
    } cases[] = {
        { 1, 1, (1.0 + 2.0 + 0.0 + 4.0) / 4 }, // inside: four neighbours
        { 1, 0, (2.0 + 2.0 + 0.0) / 3 }, // top edge: no (1, -1)
        { 0, 1, (1.0 + 1.0 + 2.0) / 3 }, // left edge: no (-1, 1)
        { 2, 1, (2.0 + 4.0 + 5.0) / 3 }, // right edge: no (3, 1)
        { 0, 0, (2.0 + 1.0) / 2 }, // corners: two each
        { 2, 2, (1.0 + 5.0) / 2 },
        { 2, 0, (2.0 + 4.0) / 2 },
        { 0, 2, (3.0 + 2.0) / 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_DOUBLE_EQ(u[c.x][c.y], c.expected);
    }
    // The extremes lie on the edges: 4 / 3 at (1, 0) and (0, 1), 11 / 3 at (2, 1).
    const ValueRange range = UMatrixRange(*sim, u);
    EXPECT_DOUBLE_EQ(range.low, 4.0 / 3);
    EXPECT_DOUBLE_EQ(range.high, 11.0 / 3);
}

TEST(UMatrix, MeasuresWithTheMapsOwnDistance)
{
    const struct
    {
        int measure;
        double expected;
    } cases[] = { { kDistanceManhattan, 7.0 }, { kDistanceEuclidean, 5.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        // With two neurons each has one neighbour, so the entry is the distance itself: 3 + 4 = 7,
        // or the root of 9 + 16, which is 5. The -4 would lower the first sum if signs were kept.
        auto sim = MakeSimulator(2, 1, 1, 2);
        sim->state.distanceMeasure = c.measure;
        test::SetNeuron(*sim, 0, 0, { 0.0F, 0.0F });
        test::SetNeuron(*sim, 1, 0, { 3.0F, -4.0F });
        const NeuronValueTable u = ComputeUMatrix(*sim);
        EXPECT_DOUBLE_EQ(u[0][0], c.expected);
        EXPECT_DOUBLE_EQ(u[1][0], c.expected);
    }
}

TEST(UMatrix, SubtractsTheFloatsInDoubleOverEveryComponent)
{
    auto sim = MakeSimulator(1, 2, 2, 2);
    test::SetNeuron(*sim, 0, 0, { 0.1F, 0.0F, 0.0F, 0.0F });
    test::SetNeuron(*sim, 0, 1, { 0.3F, 0.0F, 0.0F, 1.0F });
    const double difference = static_cast<double>(0.3F) - static_cast<double>(0.1F);
    // Guards the test's own premise: if the float subtraction gave the same value, the exact
    // comparisons below could not tell the two ways apart.
    ASSERT_NE(difference, static_cast<double>(0.3F - 0.1F));
    // The 1 comes from the last component, at column 1 and row 1, so a loop that stops short is
    // noticed.
    EXPECT_EQ(NeuronDistance(*sim, { 0, 0 }, { 0, 1 }), difference + 1.0);
    EXPECT_EQ(ComputeUMatrix(*sim)[0][1], difference + 1.0);
}

// Without neighbours the mean would be 0 / 0; the entry is 0 instead, and the range collapses to
// it. The weight 7 keeps that 0 from being the weight itself.
TEST(UMatrix, ASingleNeuronHasNothingToCompare)
{
    auto sim = MakeSimulator(1, 1, 1, 1);
    test::SetNeuron(*sim, 0, 0, { 7.0F });
    EXPECT_EQ(ComputeUMatrix(*sim)[0][0], 0.0);
    const ValueRange range = UMatrixRange(*sim, ComputeUMatrix(*sim));
    EXPECT_EQ(range.low, 0.0);
    EXPECT_EQ(range.high, 0.0);
}

} // namespace
} // namespace nalvor
