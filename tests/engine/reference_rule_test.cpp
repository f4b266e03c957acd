// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_rule.h"
#include "simulator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeSimulator;

// Fixes by hand-computed numbers the reference rule that engine results are compared with. The
// fixture puts one pattern and one neuron in a fresh simulator for each test, and the tests then
// change the measure, the missing threshold or the values. A separate test walks the neighbourhood
// factor across its two borders.
class PatternDistanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::SetPattern(*sim, 0, { 1.0F, -2.0F, 3.0F });
        test::SetNeuron(*sim, 1, 0, { 0.5F, 1.0F, 3.0F });
    }

    std::unique_ptr<Simulator> sim = MakeSimulator(2, 1, 3, 1);
};

// The differences are 0.5, 3 and 0: their sum is 3.5 and the sum of their squares 9.25. A measure
// code that is neither of the two gives 0.
TEST_F(PatternDistanceTest, MeasuresManhattanEuclideanOrNothing)
{
    const PatternVector& v = sim->patternSet.patterns[0];
    const struct
    {
        int measure;
        double distance;
    } cases[] = { { kDistanceManhattan, 3.5 }, { kDistanceEuclidean, std::sqrt(9.25) }, { 2, 0.0 },
        { -1, 0.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        sim->state.distanceMeasure = c.measure;
        EXPECT_EQ(reference::PatternDistance(*sim, v, 0, 1, 0), c.distance);
    }
}

TEST_F(PatternDistanceTest, TakesTheMaskFromTheStoredPattern)
{
    sim->state.missingAbove = 2.5F;
    PatternVector v {};
    v[0][0] = 1.5F;
    v[1][0] = 100.0F;
    v[2][0] = 50.0F;
    // The stored pattern lacks component 2 (3 > 2.5); v's own large values do not matter.
    EXPECT_EQ(reference::PatternDistance(*sim, v, 0, 1, 0), 1.0 + 99.0);
    // All stored components are now above the threshold, so nothing is left to measure and the
    // distance is 0.
    sim->state.missingAbove = -5.0F;
    EXPECT_EQ(reference::PatternDistance(*sim, v, 0, 1, 0), 0.0);
}

TEST_F(PatternDistanceTest, SubtractsInDouble)
{
    test::SetPattern(*sim, 0, { 1e8F, 0.0F, 0.0F });
    test::SetNeuron(*sim, 0, 0, { 1.0F, 0.0F, 0.0F });
    // In float 1e8 - 1 rounds back to 1e8.
    EXPECT_EQ(reference::PatternDistance(*sim, sim->patternSet.patterns[0], 0, 0, 0), 99999999.0);
}

// The disc includes its edge at 2.25, while the ring excludes its own at 36, which is 16 times
// deltaSquared. 722 is the squared distance between opposite corners of a 20 x 20 map.
TEST(NeighbourhoodFactor, DiscThenRingThenNothing)
{
    SimulatorState state;
    state.deltaSquared = 2.25;
    const struct
    {
        double d2;
        double factor;
    } cases[] = { { 0.0, 1.0 }, { 2.0, 1.0 }, { 2.25, 1.0 }, { 2.2500001, -0.4 }, { 35.9, -0.4 },
        { 36.0, 0.0 }, { 722.0, 0.0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d2);
        EXPECT_EQ(reference::NeighbourhoodFactor(state, c.d2), c.factor);
    }
}

} // namespace
} // namespace nalvor
