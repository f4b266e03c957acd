// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "engine/recall_activity.h"
#include "simulator_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace nalvor {
namespace {

using test::MakeSimulator;

// One neuron at 0 and one-component patterns, so that each pattern's value is its distance.
std::unique_ptr<Simulator> MakeDistanceLine(const std::vector<float>& distances)
{
    // The weight stays at 0, so a pattern holding 1.5 is at distance 1.5. The values must not be
    // negative for this to hold.
    auto sim = MakeSimulator(1, 1, 1, 1);
    for (std::size_t k = 0; k < distances.size(); ++k) {
        test::SetPattern(*sim, static_cast<int>(k), { distances[k] });
    }
    return sim;
}

// The second pattern is one whose distance exceeds the closest by less than the discrimination
// factor: with 0.125, a distance of 1.1 counts beside 1.0 but 1.2 does not. When a nearer pattern
// arrives, the old closest becomes second only if it is still near enough. In 1.0, 1.05, 0.5 the
// last pattern wins and the earlier pair is dropped.
TEST(ComputeActivity, NearestPatternAndTheOneNotToldApart)
{
    const struct
    {
        std::vector<float> distances;
        double discrimination;
        int closest;
        int second;
    } cases[] = {
        { { 1.0F }, 0.125, 0, kNoPattern },
        { { 1.0F, 1.0F }, 0.125, 0, 1 },
        { { 1.0F, 1.0F }, 0.0, 0, kNoPattern },
        { { 1.0F, 1.1F }, 0.125, 0, 1 },
        { { 1.0F, 1.2F }, 0.125, 0, kNoPattern },
        { { 1.1F, 1.0F }, 0.125, 1, 0 },
        { { 2.0F, 1.0F, 3.0F }, 0.5, 1, kNoPattern },
        { { 2.0F, 1.0F, 3.0F }, 1.5, 1, 0 },
        { { 1.0F, 1.3F, 1.05F }, 0.125, 0, 2 },
        { { 1.0F, 1.05F, 1.3F }, 0.125, 0, 1 },
        { { 1.0F, 1.05F, 0.5F }, 0.125, 2, kNoPattern },
        // A difference of exactly the factor keeps a displaced first but not a later arrival.
        { { 1.0F, 1.5F }, 0.5, 0, kNoPattern },
        { { 1.5F, 1.0F }, 0.5, 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distances.size() << " patterns, " << c.discrimination);
        auto sim = MakeDistanceLine(c.distances);
        sim->state.discrimination = c.discrimination;
        ComputeActivity(*sim);
        EXPECT_EQ(sim->results.closestPattern[0][0], c.closest);
        EXPECT_EQ(sim->results.secondPattern[0][0], c.second);
        EXPECT_EQ(sim->results.activityValid, 1);
    }
}

// Closest patterns are found per neuron, but the extremes run over all pairs. The maximum of 9
// comes from neuron (0, 1) and pattern 0, although pattern 1 is the closest there.
TEST(ComputeActivity, CoversEveryNeuronAndEveryPairInItsExtremes)
{
    auto sim = MakeSimulator(2, 2, 2, 1);
    sim->state.missingAbove = 50.0F;
    test::SetNeuron(*sim, 0, 0, { 0.0F, 0.0F });
    test::SetNeuron(*sim, 0, 1, { 10.0F, 0.0F });
    test::SetNeuron(*sim, 1, 0, { 0.0F, 4.0F });
    test::SetNeuron(*sim, 1, 1, { 4.0F, 4.0F });
    test::SetPattern(*sim, 0, { 1.0F, 0.0F });
    // The second component is above 50 and skipped, so this pattern is measured by its 4.0 alone.
    test::SetPattern(*sim, 1, { 4.0F, 99.0F });
    // Type numbers as odd as these must not matter: both patterns are still measured.
    sim->patternSet.patternTypes[0] = 1000;
    sim->patternSet.patternTypes[1] = -7;
    ComputeActivity(*sim);
    const auto& r = sim->results;
    EXPECT_EQ(r.closestPattern[0][0], 0); // 1 against 4
    EXPECT_EQ(r.closestPattern[0][1], 1); // 9 against 6
    EXPECT_EQ(r.closestPattern[1][0], 1); // 5 against 4
    EXPECT_EQ(r.closestPattern[1][1], 1); // 7 against 0
    EXPECT_EQ(r.secondPattern[1][0], kNoPattern);
    EXPECT_EQ(r.minDistance, 0.0);
    EXPECT_EQ(r.maxDistance, 9.0);
}

// Neuron (0, 0) has distances 3, 1, 3 and takes pattern 1. Neuron (0, 1) is 2 from all three
// patterns and takes the lowest index.
TEST(ComputeActivity, TiesGoToTheLowerIndex)
{
    auto sim = MakeSimulator(1, 2, 1, 1);
    test::SetNeuron(*sim, 0, 1, { 1.0F });
    test::SetPattern(*sim, 0, { 3.0F });
    test::SetPattern(*sim, 1, { -1.0F });
    test::SetPattern(*sim, 2, { 3.0F });
    // With a factor of 0 even an equal distance is not near enough, so the tied patterns do not
    // become second.
    sim->state.discrimination = 0.0;
    ComputeActivity(*sim);
    EXPECT_EQ(sim->results.closestPattern[0][0], 1);
    EXPECT_EQ(sim->results.closestPattern[0][1], 0);
    EXPECT_EQ(sim->results.secondPattern[0][1], kNoPattern);
}

TEST(ComputeActivity, WithoutPatternsEveryNeuronIsEmpty)
{
    auto sim = MakeSimulator(3, 2, 1, 1);
    // Fills both tables with an index that no result here can give, which separates cleared cells
    // from untouched ones.
    for (auto* table : { &sim->results.closestPattern, &sim->results.secondPattern }) {
        for (auto& line : *table) {
            line.fill(4);
        }
    }
    ComputeActivity(*sim);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(sim->results.closestPattern[x][y], kNoPattern);
            EXPECT_EQ(sim->results.secondPattern[x][y], kNoPattern);
        }
    }
    // Column 3 lies outside the 3 x 2 map and must keep its old value.
    EXPECT_EQ(sim->results.closestPattern[3][0], 4);
    // With no pair measured the extremes keep their starting values, so the minimum is larger than
    // the maximum. Code that scales by them has to expect this.
    EXPECT_EQ(sim->results.minDistance, 1e10);
    EXPECT_EQ(sim->results.maxDistance, -1e10);
    EXPECT_EQ(sim->results.activityValid, 1);
}

// A distance of 1e10 or more cannot make a pattern the closest, but it still raises the maximum.
TEST(ComputeActivity, FarNeuronKeepsNoPatternButCountsInTheExtremes)
{
    auto sim = MakeSimulator(2, 1, 1, 1);
    test::SetNeuron(*sim, 1, 0, { 3e10F });
    test::SetPattern(*sim, 0, { 0.0F });
    ComputeActivity(*sim);
    EXPECT_EQ(sim->results.closestPattern[0][0], 0);
    EXPECT_EQ(sim->results.closestPattern[1][0], kNoPattern);
    EXPECT_EQ(sim->results.secondPattern[1][0], kNoPattern);
    // 3e10 has no exact float form and becomes 30000001024, so the expected value must go through
    // float as the weight did.
    EXPECT_EQ(sim->results.maxDistance, static_cast<double>(3e10F));
}

TEST(ComputeActivity, MissingWeightFileStopsWithItsCode)
{
    auto sim = MakeSimulator(2, 2, 1, 1);
    test::SetPattern(*sim, 0, { 1.0F });
    // Makes ComputeActivity read the weights from currentFile first, and that file does not exist.
    sim->state.weightsLoaded = 0;
    sim->state.currentFile =
        (std::filesystem::temp_directory_path() / "nalvor_engine_no_such_file.w").string();
    sim->results.closestPattern[0][0] = 3;
    sim->results.minDistance = 2.0;
    sim->results.maxDistance = 3.0;
    ComputeActivity(*sim);
    EXPECT_EQ(sim->state.lastError, kErrWeightFileMissing);
    EXPECT_EQ(sim->results.activityValid, 0);
    // The failed load leaves the neuron tables alone, yet the extremes are already back at their
    // starting values. A caller must therefore look at activityValid before using either.
    EXPECT_EQ(sim->results.closestPattern[0][0], 3);
    EXPECT_EQ(sim->results.minDistance, 1e10);
    EXPECT_EQ(sim->results.maxDistance, -1e10);
}

} // namespace
} // namespace nalvor
