// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/run_cycle.h"
#include "commands/shell_scripted_ui.h"
#include "core/error_codes.h"
#include "files/weight_file.h"
#include "test_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeTrainingSimulator;
using test::ScriptedShellUi;

// Each test asks for a run by setting the run state, drives it one step at a time and then reads
// the simulator and the calls that the scripted interface recorded in order. One step starts the
// run; every later one trains an iteration, and the step that reaches the total also redraws,
// sounds the tone, shows the message and offers to save before the state goes idle.
class RunCycleTest : public testing::Test
{
protected:
    // Steps until the run cycle rests; the start step included. A cycle that never rests fails
    // the test instead of holding it up.
    static int RunToEnd(Simulator& sim, ShellUi& ui)
    {
        constexpr int kMostSteps = 100000;
        int steps = 0;
        // Goes on only in the two states in which a step does work; idle and recall both count as
        // rest. The caller must have asked for the run. A run of n iterations returns n + 1 steps.
        while ((sim.state.runState == kRunRequested || sim.state.runState == kRunTraining)
            && steps < kMostSteps) {
            RunCycleStep(sim, ui);
            ++steps;
        }
        EXPECT_LT(steps, kMostSteps) << "the run cycle never came to rest";
        return steps;
    }

    test::TestFolder m_testFolder;
    // Refers into m_testFolder, so it must stay declared after it: members are initialized in the
    // order of declaration.
    const std::filesystem::path& m_folder = m_testFolder.Path();
};

// Runs the start step alone. The values set beforehand differ from those expected after it, so the
// checks show that the step itself wrote them.
TEST_F(RunCycleTest, StartStepSeedsEvaluatesAndMovesToTraining)
{
    auto sim = MakeTrainingSimulator(5, 10);
    ScriptedShellUi ui(*sim);
    sim->state.runState = kRunRequested;
    sim->state.epsilon0 = 0.3;
    sim->state.delta0 = 4.0;
    // Left as if by an earlier run; the start must put it back to 0.
    sim->state.iteration = 7.0;

    RunCycleStep(*sim, ui);

    EXPECT_EQ(sim->state.runState, kRunTraining);
    EXPECT_EQ(sim->state.displayMode, kDisplayTraining);
    EXPECT_EQ(sim->state.iteration, 0.0);
    EXPECT_EQ(sim->state.epsilon, 0.3);
    // The square of delta0: 4.0 gives 16.0.
    EXPECT_EQ(sim->state.deltaSquared, 16.0);
    EXPECT_EQ(sim->results.winnersValid, 1);
    EXPECT_EQ(ui.What(), std::vector<std::string> { "RepaintAll" });
    RandomGenerator expected;
    expected.Seed(ui.seed);
    // An equal next number shows two things: the generator was seeded with ui.seed, and the start
    // step drew nothing from it afterwards.
    EXPECT_EQ(sim->random.Next(), expected.Next());
}

// A recall has its own state, and a stray step during it must neither train nor draw. The empty
// call list covers repaints, tones and dialogs alike.
TEST_F(RunCycleTest, StepDoesNothingWhenIdleOrRecalling)
{
    for (const int runState : { kRunIdle, kRunRecall }) {
        SCOPED_TRACE(runState);
        auto sim = MakeTrainingSimulator(5, 10);
        ScriptedShellUi ui(*sim);
        sim->state.runState = runState;
        RunCycleStep(*sim, ui);
        EXPECT_EQ(sim->state.runState, runState);
        EXPECT_EQ(sim->state.iteration, 0.0);
        EXPECT_TRUE(ui.calls.empty());
    }
}

// The shortest run, whose only iteration is also the last, so all the work of ending happens in
// the second step and the whole list of calls can be written out.
TEST_F(RunCycleTest, SingleIterationRunGoesThroughEveryEndStepInOrder)
{
    auto sim = MakeTrainingSimulator(1, 10);
    ScriptedShellUi ui(*sim);
    const std::string path = (m_folder / "final.w").string();
    ui.fileAnswer = path;
    sim->state.runState = kRunRequested;
    // Not 0, so that the 0 seen in the dialog proves it was cleared.
    sim->state.snapshotNumber = 3;
    SimulatorState atDialog;
    // Copies the state while the dialog is open. Reading it after the run would not tell whether
    // the counts were cleared before or after the file was written.
    ui.whileModal = [&] { atDialog = sim->state; };

    EXPECT_EQ(RunToEnd(*sim, ui), 2);

    // The three repaints are the start step, the refresh due at iteration 0 and the final redraw.
    // The map is thus on screen in its final form before the message holds up the run.
    const std::vector<std::string> expected { "RepaintAll", "RepaintAll", "RepaintAll",
        "Tone 200 200", "Message Entrenamiento concluído",
        "ChooseFile Grabar pesos del entrenamiento" };
    EXPECT_EQ(ui.What(), expected);
    // The counts are cleared before the save dialog opens, so the file records them as 0.
    EXPECT_EQ(atDialog.deltaIterations, 0.0);
    EXPECT_EQ(atDialog.epsilonIterations, 0.0);
    EXPECT_EQ(atDialog.snapshotNumber, 0);
    // The run goes idle only after the save dialog has closed.
    EXPECT_EQ(atDialog.runState, kRunTraining);

    EXPECT_EQ(sim->state.runState, kRunIdle);
    EXPECT_EQ(sim->state.iteration, 1.0);
    EXPECT_EQ(sim->state.displayMode, kDisplayTraining);
    EXPECT_EQ(sim->state.currentFile, path);
    EXPECT_EQ(sim->state.lastError, kOk);
    EXPECT_EQ(ui.statuses, std::vector<std::string> { "Pesos grabados en «" + path + "»" });

    // Read into a separate simulator, so that the values can only have come from the file.
    auto reread = MakeTrainingSimulator(1, 10);
    reread->state.currentFile = path;
    ASSERT_EQ(ReadWeights(*reread), kOk);
    EXPECT_EQ(reread->state.epsilonIterations, 0.0);
    EXPECT_EQ(reread->state.deltaIterations, 0.0);
    // Allows a few units in the last place, since the weight has been written out and read back.
    EXPECT_FLOAT_EQ(reread->weightMap.weights[0][0][1][1], sim->weightMap.weights[0][0][1][1]);
}

// Works out the quantization error independently of the engine and compares the announced text
// digit for digit, then checks that the announcement comes right after the end message.
TEST_F(RunCycleTest, TheEndMessageIsFollowedForTheScreenReaderByTheMapsErrors)
{
    auto sim = MakeTrainingSimulator(3, 10);
    ScriptedShellUi ui(*sim);
    sim->state.runState = kRunRequested;
    RunToEnd(*sim, ui);
    // By hand on the trained weights: each pattern's distance to its nearest neuron, and on a
    // 2 x 2 map every two neurons are neighbours, so no topographic error.
    double sum = 0.0;
    // Two patterns of one component each, so the distance to a neuron is a plain absolute
    // difference.
    for (int p = 0; p < 2; ++p) {
        double nearest = 1e30;
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                nearest = std::min(nearest,
                    std::fabs(static_cast<double>(sim->patternSet.patterns[p][0][0])
                        - sim->weightMap.weights[0][0][x][y]));
            }
        }
        sum += nearest;
    }
    char quantization[32];
    // The mean over the two patterns, to four decimals like the announcement: distances of 0.1 and
    // 0.3 would give 0.2000.
    std::snprintf(quantization, sizeof quantization, "%.4f", sum / 2.0);
    ASSERT_EQ(ui.announcements.size(), 1U);
    EXPECT_EQ(ui.announcements.front().text,
        std::string("Error de cuantificación ") + quantization + "; error topográfico 0.0000");
    const std::vector<std::string> calls = ui.What();
    const auto done = std::find(calls.begin(), calls.end(), "Message Entrenamiento concluído");
    ASSERT_NE(done, calls.end());
    // Counts the calls made before the announcement: a message at index 6 means 7 calls. One more
    // would put the announcement behind the save dialog, where it would come too late.
    EXPECT_EQ(
        ui.announcements.front().afterCalls, static_cast<std::size_t>(done - calls.begin()) + 1);
}

// Four iterations must give four ticks, the last included. The match is on the exact tone, so the
// closing tone, 200 200, is not counted.
TEST_F(RunCycleTest, TickFollowsEveryIterationOnlyWithTheSoundOn)
{
    for (const int beep : { 0, 1 }) {
        SCOPED_TRACE(beep);
        auto sim = MakeTrainingSimulator(4, 10);
        ScriptedShellUi ui(*sim);
        sim->state.runState = kRunRequested;
        sim->state.beepEnabled = beep;
        RunToEnd(*sim, ui);
        const auto ticks = std::count_if(ui.calls.begin(), ui.calls.end(),
            [](const ScriptedShellUi::Call& call) { return call.what == "Tone 698 70"; });
        EXPECT_EQ(ticks, beep == 1 ? 4 : 0);
    }
}

// Sorts the recorded repaints into refreshes, counter updates and final redraws. Each iteration
// must cause exactly one of the first two, and the run exactly one of the third.
TEST_F(RunCycleTest, WholeMapIsRedrawnOnlyAtTheRefreshIterationsAndAtTheEnd)
{
    struct Case
    {
        int refreshEvery;
        int totalIterations;
        std::vector<double> refreshes;
    };
    std::vector<double> everyTen;
    // Stops at 210 although the run has 220 iterations: the redraw at 220 is the final one and is
    // counted apart.
    for (int n = 0; n <= 210; n += 10) {
        everyTen.push_back(n);
    }
    // With a spacing of 3 and 7 iterations the refreshes fall at 0, 3 and 6, which leaves 4
    // counter updates. A spacing longer than the run, 300 for 25, leaves only the first.
    const Case cases[] = {
        { 10, 220, everyTen }, { 3, 7, { 0, 3, 6 } }, { 300, 25, { 0 } },
        { 0, 6, { 0 } }, // no refresh interval: only the first iteration, never a division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "refresh " << c.refreshEvery << " of " << c.totalIterations);
        auto sim = MakeTrainingSimulator(c.totalIterations, c.refreshEvery);
        ScriptedShellUi ui(*sim);
        sim->state.runState = kRunRequested;
        RunToEnd(*sim, ui);

        std::vector<double> refreshes;
        int counters = 0;
        int finalRedraws = 0;
        for (const auto& call : ui.calls) {
            // The repaint of the start step is made before the state turns to training, so this
            // condition leaves it out; otherwise iteration 0 would be listed twice.
            if (call.what == "RepaintAll" && call.runState == kRunTraining) {
                // A refresh is drawn before the counter moves on, the final redraw once it has
                // reached the total, so the counter tells them apart.
                if (call.iteration < c.totalIterations) {
                    refreshes.push_back(call.iteration);
                } else {
                    ++finalRedraws;
                }
            }
            counters += call.what == "RepaintCounters" ? 1 : 0;
        }
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(counters, c.totalIterations - static_cast<int>(c.refreshes.size()));
        EXPECT_EQ(finalRedraws, 1);
    }
}

// No file answer is given, which the scripted interface takes as a cancelled dialog. The run must
// still end, with the file name as it was and nothing in the folder.
TEST_F(RunCycleTest, CancellingTheSaveWritesNothing)
{
    auto sim = MakeTrainingSimulator(2, 10);
    ScriptedShellUi ui(*sim);
    sim->state.currentFile = (m_folder / "patterns.in").string();
    sim->state.runState = kRunRequested;

    RunToEnd(*sim, ui);

    EXPECT_EQ(sim->state.runState, kRunIdle);
    EXPECT_EQ(sim->state.currentFile, (m_folder / "patterns.in").string());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    EXPECT_EQ(ui.What().back(), "ChooseFile Grabar pesos del entrenamiento");
}

TEST_F(RunCycleTest, FailingSaveIsReportedAndTheRunStillEnds)
{
    auto sim = MakeTrainingSimulator(1, 10);
    ScriptedShellUi ui(*sim);
    // The folder "missing" does not exist, so the file cannot be opened for writing.
    ui.fileAnswer = (m_folder / "missing" / "final.w").string();
    sim->state.runState = kRunRequested;

    RunToEnd(*sim, ui);

    EXPECT_EQ(ui.What().back(), "Message No se pueden grabar los pesos del mapa");
    // The error is shown before the run goes idle, in the same step as the save.
    EXPECT_EQ(ui.calls.back().runState, kRunTraining);
    EXPECT_EQ(sim->state.runState, kRunIdle);
    // The error code is cleared once it has been reported, while the text stays in the state.
    EXPECT_EQ(sim->state.lastError, kOk);
    EXPECT_EQ(sim->state.errorText, "No se pueden grabar los pesos del mapa");
    EXPECT_TRUE(ui.statuses.empty());
}

// The end has to be found by "at least the total", not by equality: with 5 iterations done and a
// total of 3, an equality test would never stop the run.
TEST_F(RunCycleTest, LoweringTheTotalBelowTheIterationsDoneEndsTheRunAtTheNextStep)
{
    auto sim = MakeTrainingSimulator(50, 10);
    ScriptedShellUi ui(*sim);
    sim->state.runState = kRunRequested;
    // One start step and five iterations.
    for (int step = 0; step < 6; ++step) {
        RunCycleStep(*sim, ui);
    }
    ASSERT_EQ(sim->state.iteration, 5.0);
    sim->state.totalIterations = 3;
    ui.calls.clear();

    RunCycleStep(*sim, ui);

    EXPECT_EQ(sim->state.runState, kRunIdle);
    // The step trains before it looks at the total, so a sixth iteration is still done.
    EXPECT_EQ(sim->state.iteration, 6.0);
    // The counter update for iteration 5 and the final redraw come first, at 0 and 1.
    EXPECT_EQ(ui.What().at(2), "Tone 200 200");
}

} // namespace
} // namespace nalvor
