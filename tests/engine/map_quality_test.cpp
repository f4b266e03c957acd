// SPDX-License-Identifier: GPL-3.0-or-later
#include "each_vector_path.h"
#include "engine/map_quality.h"
#include "reference_engine.h"
#include "simulator_fixture.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace nalvor {
namespace {

using test::FillWeights;
using test::MakeSimulator;
using test::SetNeuron;
using test::SetPattern;

// Checks the two map errors: the mean distance from a pattern to its nearest neuron, and the share
// of patterns whose nearest and second nearest neurons are not neighbours on the grid. Small maps
// with hand-computed results fix the rules for neighbours, ties, missing components and empty
// input. Random maps then go through MeasureMapQuality once per vector path and must match the
// plain loops of the reference engine exactly.
TEST(MapQuality, MeasuresALineOfNeurons)
{
    auto sim = MakeSimulator(3, 1, 1, 1);
    SetNeuron(*sim, 0, 0, { 0.0F });
    SetNeuron(*sim, 1, 0, { 5.0F });
    SetNeuron(*sim, 2, 0, { 0.2F });
    SetPattern(*sim, 0, { 0.05F }); // nearest (0,0), then (2,0): not neighbours
    SetPattern(*sim, 1, { 4.0F }); // nearest (1,0), then (2,0): neighbours
    // The distances are 0.05 and 1.0. The tolerance is needed because 0.05F is not the double
    // 0.05; the topographic error is a ratio of counts, 1 of 2, and compares without one.
    EXPECT_NEAR(MeasureMapQuality(*sim).quantizationError, (0.05 + 1.0) / 2, 1e-7);
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*sim).topographicError, 0.5);
}

// Neurons are neighbours when neither x nor y differs by more than 1, so (1, 1) gives 0 but (2, 1)
// gives 1. With a single pattern the error can only be 0 or 1.
TEST(MapQuality, DiagonalNeighboursAreNeighbours)
{
    struct Case
    {
        int x;
        int y;
        double error;
    };
    const Case cases[] = { { 1, 1, 0.0 }, { 0, 1, 0.0 }, { 1, 0, 0.0 }, { 2, 2, 1.0 },
        { 0, 2, 1.0 }, { 2, 1, 1.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "second at " << c.x << ", " << c.y);
        auto sim = MakeSimulator(3, 3, 1, 1);
        FillWeights(*sim, 9.0F);
        SetNeuron(*sim, 0, 0, { 0.0F });
        SetNeuron(*sim, c.x, c.y, { 0.1F });
        SetPattern(*sim, 0, { 0.0F });
        EXPECT_DOUBLE_EQ(MeasureMapQuality(*sim).topographicError, c.error);
    }
}

TEST(MapQuality, TiesGoToTheEarlierNeuronInScanOrder)
{
    // Neuron 2 ties with the winner and must still become the runner-up. Were equal distances
    // dropped, neuron 1 at 9.0 would take second place and the error would be 0.
    auto apart = MakeSimulator(3, 1, 1, 1);
    SetNeuron(*apart, 0, 0, { 0.1F });
    SetNeuron(*apart, 1, 0, { 9.0F });
    SetNeuron(*apart, 2, 0, { 0.1F });
    SetPattern(*apart, 0, { 0.0F });
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*apart).topographicError, 1.0);

    // All three tie, so the first two in scan order are nearest and second. Letting neuron 2
    // replace an equal runner-up would give 1.
    auto together = MakeSimulator(3, 1, 1, 1);
    FillWeights(*together, 0.1F);
    SetPattern(*together, 0, { 0.0F });
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*together).topographicError, 0.0);
}

TEST(MapQuality, SkipsMissingComponents)
{
    auto sim = MakeSimulator(2, 1, 2, 1);
    sim->state.missingAbove = 50.0F;
    SetNeuron(*sim, 0, 0, { 0.0F, -100.0F });
    SetNeuron(*sim, 1, 0, { 0.5F, 100.0F });
    // The second component is above 50 and is skipped, which leaves distances 0 and 0.5. Counting
    // it would put neuron 0 at 200 and make neuron 1 the winner, with an error of 0.5.
    SetPattern(*sim, 0, { 0.0F, 100.0F });
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*sim).quantizationError, 0.0);
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*sim).topographicError, 0.0);
}

TEST(MapQuality, SingleNeuronOrNoPatternsGiveNoError)
{
    // A lone neuron has no runner-up, so the topographic error is 0 while the distance of 0.75
    // still counts.
    auto single = MakeSimulator(1, 1, 1, 1);
    SetNeuron(*single, 0, 0, { 1.0F });
    SetPattern(*single, 0, { 0.25F });
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*single).quantizationError, 0.75);
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*single).topographicError, 0.0);

    // Without patterns the mean has nothing to divide by; the result is 0, not a NaN.
    auto empty = MakeSimulator(2, 2, 1, 1);
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*empty).quantizationError, 0.0);
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*empty).topographicError, 0.0);
}

// TEST_P and INSTANTIATE_TEST_SUITE_P find the suite by this class name, so it needs a type of its
// own even with nothing to add.
class MapQualityPaths : public EachVectorPath
{
};

// Coarse values make distances tie often; both measures. Where some patterns lack components,
// most patterns are measured one at a time; where none do, four at a time.
void ExpectPlainBits(VectorPath path, std::uint32_t seed, bool someMissing)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> quarter(-4, 4);
    for (int trial = 0; trial < 60; ++trial) {
        auto sim = MakeSimulator(std::uniform_int_distribution<int>(1, 20)(generator),
            std::uniform_int_distribution<int>(1, 20)(generator),
            std::uniform_int_distribution<int>(1, 12)(generator),
            std::uniform_int_distribution<int>(1, 4)(generator));
        SimulatorState& state = sim->state;
        state.patternCount = std::uniform_int_distribution<int>(1, 40)(generator);
        state.distanceMeasure = trial % 2;
        state.missingAbove = 5.0F;
        // Remainders by 2 and by 3 combine freely, so six consecutive trials pair both measures
        // with coarse and fine values.
        const bool coarse = trial % 3 != 0;
        const auto draw = [&] {
            return coarse ? static_cast<float>(quarter(generator)) * 0.25F
                          : std::uniform_real_distribution<float>(-1.0F, 1.0F)(generator);
        };
        for (int p = 0; p < state.patternCount; ++p) {
            for (int col = 0; col < state.inputCols; ++col) {
                for (int row = 0; row < state.inputRows; ++row) {
                    // 9.0 is above missingAbove and the drawn values are not. For pattern 0 the
                    // gaps fall where col + row is 3 or 10; with one input, pattern 3 lacks
                    // everything.
                    sim->patternSet.patterns[p][col][row] =
                        someMissing && (p + col + row) % 7 == 3 ? 9.0F : draw();
                }
            }
        }
        // Fills the whole table, also beyond the trial's map, so a path that reads too far meets
        // values that could win.
        for (auto& component : sim->weightMap.weights) {
            for (auto& plane : component) {
                for (auto& line : plane) {
                    for (float& weight : line) {
                        weight = draw();
                    }
                }
            }
        }
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        const MapQuality plain = reference::MeasureMapQuality(*sim);
        const MapQuality measured = MeasureMapQuality(*sim, path);
        // Compared without tolerance on purpose: a path that adds in another order or precision
        // may differ in the last bit.
        EXPECT_EQ(measured.quantizationError, plain.quantizationError);
        EXPECT_EQ(measured.topographicError, plain.topographicError);
    }
}

TEST_P(MapQualityPaths, EqualThePlainLoopsBitForBit) { ExpectPlainBits(GetParam(), 1616U, true); }

TEST_P(MapQualityPaths, WholePatternsEqualThePlainLoopsBitForBit)
{
    ExpectPlainBits(GetParam(), 2727U, false);
}

INSTANTIATE_TEST_SUITE_P(VectorPaths, MapQualityPaths, kEveryVectorPath, EachVectorPath::TestName);

} // namespace
} // namespace nalvor
