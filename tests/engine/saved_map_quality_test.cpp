// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/saved_map_quality.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"
#include "test_folder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace nalvor {
namespace {

// A 3 x 2 map of 2 x 1 inputs whose weights need more than seven decimals, and five patterns.
void SetFineMap(Simulator& sim)
{
    SimulatorState& s = sim.state;
    test::SetShape(s, 3, 2, 2, 1);
    s.patternCount = 5;
    s.missingAbove = kNoMissingThreshold;
    for (int x = 0; x < s.mapX; ++x) {
        for (int y = 0; y < s.mapY; ++y) {
            sim.weightMap.weights[0][0][x][y] = 0.123456789F * static_cast<float>(x + 1);
            sim.weightMap.weights[1][0][x][y] = 1.987654321F / static_cast<float>(y + 2 + x);
        }
    }
    for (int p = 0; p < s.patternCount; ++p) {
        sim.patternSet.patterns[p][0][0] = 0.1F * static_cast<float>(p);
        sim.patternSet.patterns[p][1][0] = 0.9F - 0.2F * static_cast<float>(p);
    }
}

TEST(SavedMapQuality, MeasuresTheMapAsItsWeightFileReadsBack)
{
    const test::TestFolder folder;
    auto sim = std::make_unique<Simulator>();
    SetFineMap(*sim);
    const std::optional<MapQuality> saved = SavedMapQuality(*sim);
    ASSERT_TRUE(saved.has_value());

    sim->state.currentFile = (folder.Path() / "mapa.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    auto reloaded = std::make_unique<Simulator>(*sim);
    ASSERT_EQ(ReadWeights(*reloaded), kOk);
    const MapQuality fromFile = MeasureMapQuality(*reloaded);
    EXPECT_EQ(saved->quantizationError, fromFile.quantizationError);
    EXPECT_EQ(saved->topographicError, fromFile.topographicError);

    auto unrounded = std::make_unique<Simulator>(*sim);
    EXPECT_NE(saved->quantizationError, MeasureMapQuality(*unrounded).quantizationError)
        << "the weights of this map change when rounded to seven decimals";
}

// Three neurons in a line whose weights only the eighth decimal tells apart: in memory the
// runner-up is the far neuron, in the saved file all three tie and the runner-up is the next one.
TEST(SavedMapQuality, SeesTheTiesThatTheFileMakes)
{
    auto sim = test::MakeSimulator(3, 1, 1, 1);
    const float base = 0.2F;
    const float above = std::nextafter(base, 1.0F);
    test::SetNeuron(*sim, 0, 0, { base });
    test::SetNeuron(*sim, 1, 0, { std::nextafter(above, 1.0F) });
    test::SetNeuron(*sim, 2, 0, { above });
    test::SetPattern(*sim, 0, { 0.0F });
    test::SetPattern(*sim, 1, { 0.25F });
    EXPECT_DOUBLE_EQ(MeasureMapQuality(*sim).topographicError, 0.5);
    const std::optional<MapQuality> asSaved = SavedMapQuality(*sim);
    ASSERT_TRUE(asSaved.has_value());
    EXPECT_EQ(asSaved->topographicError, 0.0);

    test::TestFolder folder;
    sim->state.currentFile = (folder.Path() / "mapa.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    ASSERT_EQ(ReadWeights(*sim), kOk);
    const MapQuality read = MeasureMapQuality(*sim);
    EXPECT_EQ(asSaved->quantizationError, read.quantizationError);
    EXPECT_EQ(asSaved->topographicError, read.topographicError);
}

TEST(SavedMapQuality, NothingForAMapNoWeightFileHolds)
{
    auto sim = std::make_unique<Simulator>();
    for (const int mapX : { 0, kMaxMapX + 1 }) {
        SCOPED_TRACE(mapX);
        SetFineMap(*sim);
        sim->state.mapX = mapX;
        EXPECT_FALSE(SavedMapQuality(*sim).has_value());
    }
    // A weight that is not finite makes a file that does not read back.
    SetFineMap(*sim);
    sim->weightMap.weights[1][0][2][1] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(SavedMapQuality(*sim).has_value());
}

} // namespace
} // namespace nalvor
