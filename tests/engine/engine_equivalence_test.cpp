// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "each_vector_path.h"
#include "engine/map_evaluation.h"
#include "engine/recall_activity.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"
#include "reference_engine.h"
#include "simulator_fixture.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>

namespace nalvor {
namespace {

// Runs the engine's vector paths and the reference engine from identical copies of a simulator and
// demands the same bits, not merely close values. A case is built from a shape and a seed, a
// training run is begun, and only then is the simulator copied, so both sides start with the same
// weights, schedule and random generator. The two are then trained in step and compared after each
// iteration, and in most tests their winners and activities are compared too. The suite runs once
// for each vector path.
struct CaseShape
{
    int mapX;
    int mapY;
    int inputCols;
    int inputRows;
    int patternCount;
    int distanceMeasure;
    double noiseAmplitude;
    bool coarseValues; // values on a grid of quarters, so that distances tie often
    // The chance that a pattern value is written as 9.0, which lies above the missingAbove of 5.0.
    double missingShare;
};

float Draw(std::mt19937& generator, bool coarse)
{
    if (coarse) {
        // Gives nine values from -1 to 1, for example -3 * 0.25 = -0.75. Quarters are exact in
        // binary, so equal distances come out exactly equal and the choice between tied neurons is
        // tested.
        return static_cast<float>(std::uniform_int_distribution<int>(-4, 4)(generator)) * 0.25F;
    }
    return std::uniform_real_distribution<float>(-1.0F, 1.0F)(generator);
}

// Inactive entries hold NaN, so that a vector lane that strays outside the map shows up.
std::unique_ptr<Simulator> MakeCase(const CaseShape& shape, unsigned seed)
{
    // Everything random in the patterns comes from this one generator, so a shape and a seed
    // reproduce a case.
    std::mt19937 generator(seed);
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    test::SetShape(state, shape.mapX, shape.mapY, shape.inputCols, shape.inputRows);
    state.patternCount = shape.patternCount;
    state.distanceMeasure = shape.distanceMeasure;
    state.noiseAmplitude = shape.noiseAmplitude;
    // Must lie between the drawn values, at most 1, and the 9.0 that marks a missing one.
    state.missingAbove = 5.0F;
    state.weightsLoaded = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fills the arrays to their full capacity; the loops further down then overwrite only the part
    // that the shape uses.
    for (auto& pattern : sim->patternSet.patterns) {
        for (auto& line : pattern) {
            line.fill(nan);
        }
    }
    for (auto& component : sim->weightMap.weights) {
        for (auto& plane : component) {
            for (auto& line : plane) {
                line.fill(nan);
            }
        }
    }
    std::bernoulli_distribution missing(shape.missingShare);
    for (int p = 0; p < shape.patternCount; ++p) {
        for (int col = 0; col < shape.inputCols; ++col) {
            for (int row = 0; row < shape.inputRows; ++row) {
                // The second draw happens only for a value that is present, so the missing share
                // also shifts the values that follow.
                sim->patternSet.patterns[p][col][row] =
                    missing(generator) ? 9.0F : Draw(generator, shape.coarseValues);
            }
        }
    }
    // Ties need weights on the same grid as the patterns, so these are drawn here instead of by
    // the engine's own initialisation.
    if (shape.coarseValues) {
        for (int col = 0; col < shape.inputCols; ++col) {
            for (int row = 0; row < shape.inputRows; ++row) {
                for (int x = 0; x < shape.mapX; ++x) {
                    for (int y = 0; y < shape.mapY; ++y) {
                        sim->weightMap.weights[col][row][x][y] = Draw(generator, true);
                    }
                }
            }
        }
    } else {
        RandomizeWeights(*sim, static_cast<std::uint16_t>(seed));
        NormalizeWeights(*sim);
    }
    return sim;
}

void ExpectSameBits(double a, double b, const char* what)
{
    // Comparing bits tells 0.0 from -0.0, which == calls equal, and accepts two identical NaNs,
    // which == calls different.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b))
        << what << ": " << a << " against " << b;
}

void ExpectSameTraining(const Simulator& fast, const Simulator& slow)
{
    // Covers the whole array, including the NaN entries outside the map, so a stray write there is
    // a difference too. The assertion leaves only this function; the caller has to ask for
    // failures itself.
    ASSERT_EQ(std::memcmp(&fast.weightMap, &slow.weightMap, sizeof(WeightMap)), 0)
        << "the weights differ";
    ExpectSameBits(fast.state.maxWeightChange, slow.state.maxWeightChange, "maxWeightChange");
    ExpectSameBits(fast.state.epsilon, slow.state.epsilon, "epsilon");
    ExpectSameBits(fast.state.deltaSquared, slow.state.deltaSquared, "deltaSquared");
    // Next() advances the generator, so it is called on copies and the compared runs go on
    // undisturbed. Different next numbers mean that the engines did not draw equally often.
    Simulator fastGenerator = fast;
    Simulator slowGenerator = slow;
    EXPECT_EQ(fastGenerator.random.Next(), slowGenerator.random.Next()) << "draws consumed";
}

void ExpectSameEvaluation(Simulator& fast, Simulator& slow, VectorPath path)
{
    // No neuron has this position, so a pattern that only one engine evaluates stands out, and
    // results of an earlier call cannot pass for new ones.
    fast.results.patternWinner.fill({ -1, -1 });
    slow.results.patternWinner.fill({ -1, -1 });
    EvaluateMap(fast, path);
    reference::EvaluateMap(slow);
    // Where two neurons are equally near, both engines must also settle on the same one.
    EXPECT_EQ(fast.results.patternWinner, slow.results.patternWinner);
    EXPECT_EQ(fast.results.winnersValid, 1);

    ComputeActivity(fast, path);
    reference::ComputeActivity(slow);
    EXPECT_EQ(fast.results.closestPattern, slow.results.closestPattern);
    EXPECT_EQ(fast.results.secondPattern, slow.results.secondPattern);
    ExpectSameBits(fast.results.minDistance, slow.results.minDistance, "minDistance");
    ExpectSameBits(fast.results.maxDistance, slow.results.maxDistance, "maxDistance");
    EXPECT_EQ(fast.results.activityValid, 1);
}

// Trains both engines side by side, comparing them after every iteration; stops at the first
// difference.
void TrainSideBySide(Simulator& fast, Simulator& slow, VectorPath path, int iterations, int step)
{
    for (int i = 0; i < iterations; ++i) {
        SCOPED_TRACE(testing::Message() << "iteration " << fast.state.iteration);
        TrainIteration(fast, path);
        reference::TrainIteration(slow);
        ExpectSameTraining(fast, slow);
        // Later iterations would start from weights that already differ and only repeat the
        // failure.
        if (testing::Test::HasFailure()) {
            return;
        }
        // The counter is advanced here for both sides. A step above 1 jumps ahead in the schedule,
        // so a few iterations meet quite different values of epsilon and delta.
        fast.state.iteration += step;
        slow.state.iteration += step;
    }
}

// Trains both engines from the same state through the given iterations of one run.
void CompareRun(const CaseShape& shape, unsigned seed, VectorPath path, int iterations, int step)
{
    auto fast = MakeCase(shape, seed);
    BeginTrainingRun(*fast, static_cast<std::uint16_t>(seed * 7U));
    // The copy is made after the run has begun, so that both sides own the same generator state.
    auto slow = std::make_unique<Simulator>(*fast);
    ExpectSameEvaluation(*fast, *slow, path);
    TrainSideBySide(*fast, *slow, path, iterations, step);
    // HasFailure speaks for the whole test, so a failure in an earlier shape also skips this and
    // ends later trainings after one iteration.
    if (!testing::Test::HasFailure()) {
        ExpectSameEvaluation(*fast, *slow, path);
    }
}

// Adds only the suite's name; the skipping of unsupported paths comes from the base.
class EngineEquivalence : public EachVectorPath
{
};

TEST_P(EngineEquivalence, RandomShapesGiveTheSameBits)
{
    std::mt19937 generator(20240611U);
    for (int trial = 0; trial < 150; ++trial) {
        // A braced list is evaluated from left to right, so the draws have a fixed order. The
        // remainders mix the options: trial 29 has measure 1, coarse values and missing ones, but
        // no noise.
        const CaseShape shape {
            std::uniform_int_distribution<int>(1, 20)(generator),
            std::uniform_int_distribution<int>(1, 20)(generator),
            std::uniform_int_distribution<int>(1, 12)(generator),
            std::uniform_int_distribution<int>(1, 4)(generator),
            std::uniform_int_distribution<int>(1, 30)(generator),
            trial % 3 == 2 ? 1 : 0,
            trial % 4 == 3 ? 0.3 : 0.0,
            trial % 2 == 1,
            trial % 5 == 4 ? 0.3 : 0.0,
        };
        SCOPED_TRACE(testing::Message()
            << "trial " << trial << ": map " << shape.mapX << "x" << shape.mapY << ", inputs "
            << shape.inputCols << "x" << shape.inputRows << ", " << shape.patternCount
            << " patterns, measure " << shape.distanceMeasure);
        // Three iterations 60 apart, so the comparison reaches 120 iterations into the schedule at
        // little cost.
        CompareRun(shape, static_cast<unsigned>(trial) + 1U, GetParam(), 3, 60);
        if (HasFailure()) {
            return;
        }
    }
}

TEST_P(EngineEquivalence, EdgeShapesGiveTheSameBits)
{
    // Single neurons, maps of one row or column, the largest shape, and patterns nine tenths
    // missing. Extents such as 13 and 5 are no multiple of the 4, 8 or 16 floats in a vector
    // register. The last shape uses measure 2, which no other case has.
    const CaseShape shapes[] = {
        { 1, 1, 1, 1, 5, 0, 0.0, false, 0.0 },
        { 1, 1, 12, 4, 7, 1, 0.5, false, 0.2 },
        { 20, 1, 3, 1, 9, 0, 0.0, true, 0.0 },
        { 1, 20, 1, 4, 9, 0, 0.1, true, 0.0 },
        { 20, 20, 12, 4, 25, 1, 0.0, false, 0.0 },
        { 7, 13, 5, 3, 25, 0, 0.0, true, 0.9 },
        { 3, 5, 2, 2, 12, 2, 0.0, false, 0.0 },
    };
    for (const CaseShape& shape : shapes) {
        SCOPED_TRACE(testing::Message()
            << "map " << shape.mapX << "x" << shape.mapY << ", measure " << shape.distanceMeasure);
        CompareRun(shape, 11U, GetParam(), 4, 50);
    }
}

TEST_P(EngineEquivalence, WholeRunAtTheLimitsGivesTheSameBits)
{
    const CaseShape limits { 20, 20, 12, 4, 400, 0, 0.0, false, 0.0 };
    // A shortened schedule still takes the radius from 10 to its floor of 1.
    auto fast = MakeCase(limits, 5U);
    fast->state.epsilonIterations = 8;
    fast->state.deltaIterations = 8;
    BeginTrainingRun(*fast, 4242);
    auto slow = std::make_unique<Simulator>(*fast);
    TrainSideBySide(*fast, *slow, GetParam(), 10, 1);
    ASSERT_FALSE(HasFailure());
    // Exact equality holds because the radius stands at its floor; it also shows that the ten
    // iterations went past the shortened schedule.
    EXPECT_EQ(fast->state.delta, 1.0);
    ExpectSameEvaluation(*fast, *slow, GetParam());
}

// The weights that a training stores back must be the moved ones only: a signalling NaN that
// never moves keeps its bits, in a plane that every pattern lacks or outside the map.
TEST_P(EngineEquivalence, WeightsThatDoNotMoveKeepTheirBits)
{
    const CaseShape shape { 9, 11, 3, 2, 12, 0, 0.0, false, 0.0 };
    auto fast = MakeCase(shape, 3U);
    // Arithmetic on a signalling NaN returns a quiet one, so a weight that is computed and stored
    // back without need changes its bits.
    const float signalling = std::numeric_limits<float>::signaling_NaN();
    auto& weights = fast->weightMap.weights;
    for (int p = 0; p < shape.patternCount; ++p) {
        // Makes component (0, 0) missing from every pattern, so no weight of its plane may move;
        // (1, 1) below is missing from every other pattern only.
        fast->patternSet.patterns[p][0][0] = 9.0F;
        if (p % 2 == 1) {
            fast->patternSet.patterns[p][1][1] = 9.0F;
        }
    }
    for (auto& line : weights[0][0]) {
        line.fill(signalling);
    }
    weights[1][1][0][0] = signalling;
    // Neuron (8, 10) is the last of the 9 x 11 map.
    weights[2][0][8][10] = std::numeric_limits<float>::infinity();
    weights[2][1][4][5] = -0.0F;
    // Column 12 lies outside the 9 columns of the map.
    weights[2][1][12][3] = signalling;
    fast->state.epsilonIterations = 4;
    fast->state.deltaIterations = 4;
    BeginTrainingRun(*fast, 77);
    auto slow = std::make_unique<Simulator>(*fast);
    TrainSideBySide(*fast, *slow, GetParam(), 6, 1);
    ASSERT_FALSE(HasFailure());
    // The comparison with the reference shows only that both agree; this shows that the weight
    // still has the bits it started with.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast->weightMap.weights[0][0][3][4]),
        std::bit_cast<std::uint32_t>(signalling));
}

INSTANTIATE_TEST_SUITE_P(
    VectorPaths, EngineEquivalence, kEveryVectorPath, EachVectorPath::TestName);

} // namespace
} // namespace nalvor
