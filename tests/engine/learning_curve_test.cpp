// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/learning_curve.h"
#include "engine/saved_map_quality.h"
#include "engine/train_iteration.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace nalvor {
namespace {

// A map of 8 x 6 neurons, ready to train on 30 patterns of 3 x 2 with some values missing.
std::unique_ptr<Simulator> MakeRun(int distanceMeasure)
{
    auto sim = test::MakeSimulator(8, 6, 3, 2);
    SimulatorState& state = sim->state;
    state.distanceMeasure = distanceMeasure;
    state.missingAbove = 5.0F;
    state.patternCount = 30;
    state.epsilon0 = 0.4;
    state.delta0 = 5.0;
    // Both schedules end within the 15 iterations of the longer tests, so rows from beyond their
    // ends are recorded too.
    state.epsilonIterations = 12.0;
    state.deltaIterations = 9.0;
    std::mt19937 generator(16U);
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    for (int p = 0; p < state.patternCount; ++p) {
        for (auto& line : sim->patternSet.patterns[p]) {
            for (float& value : line) {
                // About one value in ten becomes 9.0, above missingAbove and so missing; the
                // others take a second draw between 0 and 1.
                value = unit(generator) < 0.1F ? 9.0F : unit(generator);
            }
        }
    }
    // All neurons start out equal, so whatever sets them apart comes from the training.
    test::FillWeights(*sim, 0.5F);
    BeginTrainingRun(*sim, 321);
    return sim;
}

// A run measured the slow way beside the recorder.
void ExpectRowsOfARun(int distanceMeasure)
{
    auto sim = MakeRun(distanceMeasure);
    SimulatorState& state = sim->state;
    CurveRecorder recorder(*sim);
    std::vector<CurveRow> expected;
    std::vector<CurveRow> recorded;
    for (int i = 0; i < 15; ++i) {
        // The order matters: train, measure the reference row, record, and only then advance the
        // counter, so that row and map belong to the same iteration.
        TrainIteration(*sim);
        const MapQuality quality = SavedMapQuality(*sim).value();
        expected.push_back({ i + 1, state.epsilon, state.delta, state.maxWeightChange,
            quality.quantizationError, quality.topographicError });
        recorder.Record(*sim);
        state.iteration += 1.0;
        // Takes rows in the middle of the run. How many are ready is left open; the test asks only
        // that these and the rows from Finish together give each iteration once and in order.
        if (i == 7) {
            for (const CurveRow& row : recorder.TakeMeasured()) {
                recorded.push_back(row);
            }
        }
    }
    for (const CurveRow& row : recorder.Finish()) {
        recorded.push_back(row);
    }
    EXPECT_EQ(recorded, expected);
    // Finish has handed over the remaining rows, so nothing may be returned a second time.
    EXPECT_TRUE(recorder.TakeMeasured().empty());
}

TEST(CurveRecorder, RowsAreTheQualityOfEachIterationsMapAsSaved)
{
    for (const int measure : { kDistanceManhattan, kDistanceEuclidean }) {
        SCOPED_TRACE(testing::Message() << "measure " << measure);
        ExpectRowsOfARun(measure);
    }
}

// The errors supplied by whoever measured the rows elsewhere are the rows' (told here by values
// no map has); an iteration without them, or whose supply was dropped, is measured here.
TEST(CurveRecorder, RowsMeasuredElsewhereTakeTheErrorsSuppliedAndMeasureTheRest)
{
    auto sim = MakeRun(kDistanceManhattan);
    SimulatorState& state = sim->state;
    CurveRecorder recorder(*sim);
    // Called before the first Record, so every row of this run waits for errors from outside.
    recorder.MeasureElsewhere();
    const std::set<int> supplied { 1, 2, 3, 9, 10 };
    std::vector<CurveRow> expected;
    std::vector<CurveRow> recorded;
    for (int i = 0; i < 15; ++i) {
        TrainIteration(*sim);
        const int iteration = i + 1;
        const MapQuality quality = SavedMapQuality(*sim).value();
        // Iteration 10 is supplied but expected as measured here, because its supply is dropped
        // after the loop. Iterations 1, 2, 3 and 9 keep theirs: the row of 3 carries 1003 and
        // 2003.
        const bool kept = supplied.count(iteration) != 0 && iteration != 10;
        expected.push_back({ iteration, state.epsilon, state.delta, state.maxWeightChange,
            kept ? 1000.0 + iteration : quality.quantizationError,
            kept ? 2000.0 + iteration : quality.topographicError });
        recorder.Record(*sim);
        state.iteration += 1.0;
        if (supplied.count(iteration) != 0) {
            // The errors arrive after Record has made the row they belong to.
            recorder.Supply(iteration, 1000.0 + iteration, 2000.0 + iteration);
        }
        // Six rows are recorded by now but only the first three have errors; the fourth is still
        // waiting for its own.
        if (i == 5) {
            for (const CurveRow& row : recorder.TakeMeasured()) {
                recorded.push_back(row);
            }
        }
    }
    // Comes before Finish, while row 10 is still with the recorder and can be measured again.
    recorder.DropSuppliedAfter(9);
    for (const CurveRow& row : recorder.Finish()) {
        recorded.push_back(row);
    }
    EXPECT_EQ(recorded, expected);
}

// Measuring here again, the rows not supplied yet and those recorded after are measured here.
TEST(CurveRecorder, RowsMeasuredHereAgainAfterSomeWereSupplied)
{
    auto sim = MakeRun(kDistanceEuclidean);
    SimulatorState& state = sim->state;
    CurveRecorder recorder(*sim);
    recorder.MeasureElsewhere();
    std::vector<CurveRow> expected;
    for (int i = 0; i < 8; ++i) {
        TrainIteration(*sim);
        const int iteration = i + 1;
        const MapQuality quality = SavedMapQuality(*sim).value();
        const bool supplied = iteration <= 2;
        expected.push_back({ iteration, state.epsilon, state.delta, state.maxWeightChange,
            supplied ? -1.0 : quality.quantizationError,
            supplied ? -2.0 : quality.topographicError });
        recorder.Record(*sim);
        state.iteration += 1.0;
        if (supplied) {
            recorder.Supply(iteration, -1.0, -2.0);
        }
        if (iteration == 5) {
            // Rows 3 to 5 are recorded without errors at this point and 6 to 8 follow; all six are
            // to be measured here, while 1 and 2 keep what was supplied.
            recorder.MeasureHere();
        }
    }
    // No rows were taken on the way, so Finish returns all eight.
    EXPECT_EQ(recorder.Finish(), expected);
}

} // namespace
} // namespace nalvor
