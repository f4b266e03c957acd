// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;

// The window's flows with the log following the runs; every run ends saved as the next file.
class LearningCurveLogTest : public CommandTest
{
protected:
    // The log is a member, so it is already constructed when its address is handed to the window's
    // interface here. From then on the steps of the run cycle reach it through that pointer.
    LearningCurveLogTest() { ui.training = &log; }

    // Steps the run cycle to the end of the run, calling midRun before the step that trains
    // iteration changeAt.
    void RunToTheEnd(
        const std::string& savedAs, int changeAt = -1, const std::function<void()>& midRun = {})
    {
        // The save at the end of the run asks for a file name, so the answer must be queued before
        // the steps begin.
        ui.fileAnswers.push_back(savedAs);
        for (int step = 0; state.runState == kRunRequested || state.runState == kRunTraining;
             ++step) {
            // Stops a run that never leaves its running states from hanging the test.
            ASSERT_LT(step, 1000);
            // The state counts iterations from 0 and the log from 1, so changeAt 5 calls midRun
            // just before the row numbered 6. The default of -1 matches no iteration, and the
            // check of midRun keeps an empty function from being called, which would throw.
            if (state.runState == kRunTraining && static_cast<int>(state.iteration) == changeAt
                && midRun) {
                midRun();
            }
            RunCycleStep(*sim, ui);
        }
        // Closes the measuring of the run before a test reads the rows.
        log.FinishMeasuring();
    }

    // Answers the dialogs of a new 3 by 3 map and leaves the run requested but not yet stepped, so
    // RunToTheEnd must follow.
    void StartFromRandomWeights(int iterations)
    {
        // Pattern, weight and save questions draw on the same queue of answers. A pattern file
        // queued when patterns are already loaded would be left over for a later question.
        if (state.patternsLoaded == 0) {
            ui.fileAnswers.push_back(SamplePatterns("xor.in"));
        }
        dialogs.randomWeightsAnswers.push_back(true);
        dialogs.editRandomWeights = [iterations](RandomWeightsValues& values) {
            values.totalIterations = static_cast<float>(iterations);
            values.neuronsX = 3;
            values.neuronsY = 3;
        };
        RandomWeightsCommand(*sim, ui, dialogs);
        ASSERT_EQ(state.runState, kRunRequested);
    }

    // Answers the dialogs that load a weight file and go on training it. Like
    // StartFromRandomWeights, it only requests the run.
    void ContinueFrom(const std::string& weights, int iterations)
    {
        ui.fileAnswers.push_back(weights);
        dialogs.pretrainedAnswers.push_back(true);
        dialogs.editPretrained = [iterations](PretrainedMapValues& values) {
            values.totalIterations = static_cast<float>(iterations);
            values.deltaIterations = 10.0F;
            values.epsilonIterations = 10.0F;
        };
        TrainedFileCommand(*sim, ui, dialogs);
        ASSERT_EQ(state.runState, kRunRequested);
    }

    // Reduces the curve to its iteration numbers, which show at once whether it was extended or
    // begun again.
    std::vector<int> Iterations() const
    {
        std::vector<int> iterations;
        for (const CurveRow& row : log.Rows()) {
            iterations.push_back(row.iteration);
        }
        return iterations;
    }

    LearningCurveLog log;
};

// A change made in the middle of a run must leave a marker at the first iteration that trains with
// the new values, and must not begin a second run.
TEST_F(LearningCurveLogTest, MarksWhereTheParameterCommandChangedTheSchedule)
{
    ui.seed = 777;
    StartFromRandomWeights(8);
    RunToTheEnd(PathInFolder("a.w"), 5, [this] {
        // These answers are queued only now, when the parameter command is about to open its
        // dialog during the run.
        dialogs.pretrainedAnswers.push_back(true);
        dialogs.editPretrained = [](PretrainedMapValues& values) {
            values.radius = 2.0F;
            values.learningRate = 0.25F;
        };
        ParametersOrNextCommand(*sim, ui, dialogs);
    });
    EXPECT_EQ(Iterations(), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    ASSERT_EQ(log.Markers().size(), 1U);
    const CurveMarker& marker = log.Markers()[0];
    EXPECT_EQ(marker.iteration, 6);
    EXPECT_EQ(marker.schedule.delta0, 2.0);
    EXPECT_EQ(marker.schedule.epsilon0, static_cast<double>(0.25F));
    // The radius falls linearly over 200 iterations. Row 5 has 4 iterations behind it and still
    // the old start, 10 * 196 / 200 = 9.8. Row 6 has the new start but keeps the count, 2 * 195 /
    // 200 = 1.95, so the change does not restart the decay.
    EXPECT_EQ(log.Rows()[4].delta, 10.0 * (200 - 4) / 200);
    EXPECT_EQ(log.Rows()[5].delta, 2.0 * (200 - 5) / 200);
    EXPECT_EQ(MarkerText(marker),
        "Parámetros cambiados en la iteración 6:\nradio inicial 2, ritmo inicial 0.25\n"
        "iteraciones hasta delta = 1: 200\niteraciones hasta eps = 0.01: 200\n"
        "iteraciones hasta finalizar: 8");

    ASSERT_EQ(log.Runs().size(), 1U);
    EXPECT_EQ(log.Runs()[0].seed, 777);
    EXPECT_EQ(log.Runs()[0].weightsSeed, std::optional<std::uint16_t>(777));
    EXPECT_TRUE(log.Runs()[0].scheduleChanged);
    EXPECT_EQ(log.Runs()[0].iterationsDone, 8);
    // The record keeps the schedule the run began with, and the new radius of 2 is found only in
    // the marker.
    EXPECT_EQ(log.Runs()[0].start.delta0, 10.0);
}

// Whether the curve goes on depends on the map that is loaded: it must be the one the last run
// left. Both a different file and new random weights clear the rows and the earlier runs.
TEST_F(LearningCurveLogTest, AContinuedMapAddsToTheCurveAndAnyOtherStartsItAfresh)
{
    StartFromRandomWeights(4);
    RunToTheEnd(PathInFolder("a.w"));
    ContinueFrom(PathInFolder("a.w"), 3);
    RunToTheEnd(PathInFolder("b.w"));
    EXPECT_EQ(Iterations(), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7 }));
    ASSERT_EQ(log.Runs().size(), 2U);
    // firstIteration counts the iterations before the run, so 4 here means that its first row is
    // number 5.
    EXPECT_EQ(log.Runs()[1].firstIteration, 4);
    // The weights came from a file, so there is no seed that made them.
    EXPECT_FALSE(log.Runs()[1].weightsSeed.has_value());
    EXPECT_TRUE(log.Markers().empty());

    // a.w is not the map that the last run left.
    ContinueFrom(PathInFolder("a.w"), 2);
    RunToTheEnd(PathInFolder("c.w"));
    EXPECT_EQ(Iterations(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(log.Runs().size(), 1U);

    StartFromRandomWeights(3);
    RunToTheEnd(PathInFolder("d.w"));
    EXPECT_EQ(Iterations(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(log.Runs().size(), 1U);
}

} // namespace
} // namespace nalvor
