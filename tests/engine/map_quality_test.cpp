#include "engine/engine_fixture.h"
#include "engine/map_evaluation.h"
#include "engine/map_quality.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::FillWeights;
using test::MakeSimulator;
using test::SetNeuron;
using test::SetPattern;

TEST(MapQuality, MeasuresALineOfNeurons)
{
    auto sim = MakeSimulator(3, 1, 1, 1);
    SetNeuron(*sim, 0, 0, { 0.0F });
    SetNeuron(*sim, 1, 0, { 5.0F });
    SetNeuron(*sim, 2, 0, { 0.2F });
    SetPattern(*sim, 0, { 0.05F }); // nearest (0,0), then (2,0): not neighbours
    SetPattern(*sim, 1, { 4.0F }); // nearest (1,0), then (2,0): neighbours
    EvaluateMap(*sim);
    EXPECT_NEAR(QuantizationError(*sim), (0.05 + 1.0) / 2, 1e-7);
    EXPECT_DOUBLE_EQ(TopographicError(*sim), 0.5);
}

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
        EXPECT_DOUBLE_EQ(TopographicError(*sim), c.error);
    }
}

TEST(MapQuality, TiesGoToTheEarlierNeuronInScanOrder)
{
    auto apart = MakeSimulator(3, 1, 1, 1);
    SetNeuron(*apart, 0, 0, { 0.1F });
    SetNeuron(*apart, 1, 0, { 9.0F });
    SetNeuron(*apart, 2, 0, { 0.1F });
    SetPattern(*apart, 0, { 0.0F });
    EXPECT_DOUBLE_EQ(TopographicError(*apart), 1.0);

    auto together = MakeSimulator(3, 1, 1, 1);
    FillWeights(*together, 0.1F);
    SetPattern(*together, 0, { 0.0F });
    EXPECT_DOUBLE_EQ(TopographicError(*together), 0.0);
}

TEST(MapQuality, SkipsMissingComponents)
{
    auto sim = MakeSimulator(2, 1, 2, 1);
    sim->state.missingAbove = 50.0F;
    SetNeuron(*sim, 0, 0, { 0.0F, -100.0F });
    SetNeuron(*sim, 1, 0, { 0.5F, 100.0F });
    SetPattern(*sim, 0, { 0.0F, 100.0F });
    EvaluateMap(*sim);
    EXPECT_DOUBLE_EQ(QuantizationError(*sim), 0.0);
    EXPECT_DOUBLE_EQ(TopographicError(*sim), 0.0);
}

TEST(MapQuality, SingleNeuronOrNoPatternsGiveNoError)
{
    auto single = MakeSimulator(1, 1, 1, 1);
    SetNeuron(*single, 0, 0, { 1.0F });
    SetPattern(*single, 0, { 0.25F });
    EvaluateMap(*single);
    EXPECT_DOUBLE_EQ(QuantizationError(*single), 0.75);
    EXPECT_DOUBLE_EQ(TopographicError(*single), 0.0);

    auto empty = MakeSimulator(2, 2, 1, 1);
    EXPECT_DOUBLE_EQ(QuantizationError(*empty), 0.0);
    EXPECT_DOUBLE_EQ(TopographicError(*empty), 0.0);
}

} // namespace
} // namespace nalvor
