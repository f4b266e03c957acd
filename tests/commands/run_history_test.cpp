// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/commands.h"
#include "commands/run/run_cycle.h"
#include "commands/run/run_history.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_evaluation.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"
#include "test_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nalvor {
namespace {

using test::ScriptedShellUi;

// The size of the map and the course of one run. The tests below build equal simulators from it as
// often as they need, which lets them compare a recorded run with one trained by hand.
struct RunCase
{
    int mapX;
    int mapY;
    int totalIterations;
    int refreshEvery;
};

// Eight colours of three components on a map with random weights, ready to start a run.
std::unique_ptr<Simulator> MakeColourRun(const RunCase& run)
{
    // Inputs of 3 columns and 1 row, so a pattern is a colour with one value per column.
    auto sim = test::MakeSimulator(run.mapX, run.mapY, 3, 1);
    SimulatorState& state = sim->state;
    state.patternCount = 8;
    state.lastPatternType = 2;
    state.typeEnabled.fill(1);
    state.patternFile = "/aula/colores.in";
    state.totalIterations = run.totalIterations;
    state.refreshEvery = run.refreshEvery;
    state.epsilonIterations = run.totalIterations - 2;
    state.deltaIterations = run.totalIterations - 4;
    state.delta0 = 3.0;
    for (int p = 0; p < state.patternCount; ++p) {
        for (int col = 0; col < 3; ++col) {
            // The bits of the pattern number are its components: pattern 5, binary 101, becomes 1,
            // 0, 1. The eight patterns are all different.
            sim->patternSet.patterns[p][col][0] = static_cast<float>((p >> col) & 1);
        }
        // Types 0, 1 and 2 in turn, in line with lastPatternType above.
        sim->patternSet.patternTypes[p] = p % 3;
    }
    // The fixed seed makes every simulator built from the same case start from the same weights;
    // the comparisons below rest on it. Normalizing comes second, as it works on the weights just
    // drawn.
    RandomizeWeights(*sim, 99);
    NormalizeWeights(*sim);
    return sim;
}

// Asks for the run itself, so it can be called again on the same simulator for a second run. The
// bound turns a run that never goes idle into a failure.
int RunToEnd(Simulator& sim, ShellUi& ui)
{
    constexpr int kMostSteps = 10000;
    int steps = 0;
    sim.state.runState = kRunRequested;
    while (sim.state.runState != kRunIdle && steps < kMostSteps) {
        RunCycleStep(sim, ui);
        ++steps;
    }
    EXPECT_LT(steps, kMostSteps);
    return steps;
}

// The start, every iteration n (from 0) that the refresh spacing picks, once the counter has
// moved past it, and the end.
std::vector<double> RefreshedIterations(const RunCase& run)
{
    // A set, because the end may coincide with a refresh. 25 iterations every 10 give 0, 1, 11, 21
    // and 25; 21 iterations give 0, 1, 11 and 21, with 21 only once. The spacing must be above 0,
    // or the loop would not end.
    std::set<double> iterations { 0.0, static_cast<double>(run.totalIterations) };
    for (int n = 0; n < run.totalIterations; n += run.refreshEvery) {
        iterations.insert(n + 1.0);
    }
    return { iterations.begin(), iterations.end() };
}

// Compares the weights exactly, not within a tolerance: both maps come from the same operations in
// the same order. Only row 0 is read, as the colours have no other.
void ExpectSameMap(const Simulator& expected, const Simulator& actual)
{
    for (int col = 0; col < expected.state.inputCols; ++col) {
        for (int x = 0; x < expected.state.mapX; ++x) {
            for (int y = 0; y < expected.state.mapY; ++y) {
                ASSERT_EQ(expected.weightMap.weights[col][0][x][y],
                    actual.weightMap.weights[col][0][x][y])
                    << "component " << col << " neuron " << x << "," << y;
            }
        }
    }
    for (int p = 0; p < expected.state.patternCount; ++p) {
        EXPECT_EQ(expected.results.patternWinner[p], actual.results.patternWinner[p]) << p;
    }
}

class RunHistoryFrames : public testing::TestWithParam<RunCase>
{
};

// For every frame it trains a second simulator by hand up to the iteration of that frame, then
// compares both the figures stored in the frame and the map that ShowFrame restores from it.
TEST_P(RunHistoryFrames, EachFrameIsTheRunStoppedAtThatRefresh)
{
    const RunCase run = GetParam();
    auto sim = MakeColourRun(run);
    RunHistory history;
    ScriptedShellUi ui(*sim);
    // This is what makes the run cycle record its refreshes in the history.
    ui.training = &history;
    RunToEnd(*sim, ui);

    const std::vector<double> iterations = RefreshedIterations(run);
    ASSERT_EQ(history.FrameCount(), iterations.size());
    for (std::size_t i = 0; i < history.FrameCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        const HistoryFrame& frame = history.Frame(i);
        EXPECT_EQ(frame.iteration, iterations[i]);
        // Equal numbers mean that no frame was thinned out in runs as short as these.
        EXPECT_EQ(frame.refresh, i);

        // The same run, stopped once that many iterations are done.
        auto stopped = MakeColourRun(run);
        // The same seed as the watched run, or the two would part at the first random number.
        BeginTrainingRun(*stopped, ui.seed);
        for (int n = 0; n < static_cast<int>(iterations[i]); ++n) {
            TrainIteration(*stopped);
            // The counter is moved on by hand here, after each iteration, as there is no run cycle
            // to do it.
            stopped->state.iteration += 1.0;
        }
        // Brings the winners in line with the weights after the last iteration, since they are
        // compared too.
        EvaluateMap(*stopped);
        EXPECT_EQ(frame.delta, stopped->state.delta);
        EXPECT_EQ(frame.epsilon, stopped->state.epsilon);
        EXPECT_EQ(frame.maxWeightChange, stopped->state.maxWeightChange);
        EXPECT_EQ(frame.totalIterations, run.totalIterations);

        // A copy, so that showing one frame cannot affect the next. Its changed pattern file must
        // come back as the one the frame was recorded with.
        auto shown = std::make_unique<Simulator>(*sim);
        shown->state.patternFile = "/aula/otro.w";
        history.ShowFrame(i, *shown);
        ExpectSameMap(*stopped, *shown);
        EXPECT_EQ(shown->state.iteration, iterations[i]);
        // The copied run is long idle, but the frame must show it as it was while training.
        EXPECT_EQ(shown->state.runState, kRunTraining);
        EXPECT_EQ(shown->state.displayMode, kDisplayTraining);
        EXPECT_EQ(shown->state.patternFile, "/aula/colores.in");
    }
}

// Two equal runs, one recorded and one not, must agree in weights, in the entire state and in
// every call to the interface. Recording may therefore draw no random number and write nothing to
// the simulator.
TEST_P(RunHistoryFrames, KeepingTheHistoryChangesNothingOfTheRun)
{
    const RunCase run = GetParam();
    auto watched = MakeColourRun(run);
    auto alone = MakeColourRun(run);
    RunHistory history;
    ScriptedShellUi watchedUi(*watched);
    watchedUi.training = &history;
    ScriptedShellUi aloneUi(*alone);
    RunToEnd(*watched, watchedUi);
    RunToEnd(*alone, aloneUi);

    EXPECT_FALSE(history.Empty());
    EXPECT_EQ(watched->weightMap.weights, alone->weightMap.weights);
    EXPECT_EQ(watched->state, alone->state);
    EXPECT_EQ(watchedUi.What(), aloneUi.What());
}

// The cases cover an end between two refreshes (25 every 10), an end that is itself a refresh (21
// every 10), a refresh at every iteration, a spacing longer than the run, and a single neuron
// trained once.
INSTANTIATE_TEST_SUITE_P(Runs, RunHistoryFrames,
    testing::Values(RunCase { 3, 3, 25, 10 }, RunCase { 4, 2, 21, 10 }, RunCase { 2, 5, 9, 1 },
        RunCase { 3, 3, 12, 40 }, RunCase { 1, 1, 1, 10 }),
    [](const testing::TestParamInfo<RunCase>& info) {
        const RunCase& run = info.param;
        // Only letters and digits, as test names allow no other signs than the underscore:
        // Map3x3Iterations25RefreshEvery10.
        return "Map" + std::to_string(run.mapX) + "x" + std::to_string(run.mapY) + "Iterations"
            + std::to_string(run.totalIterations) + "RefreshEvery"
            + std::to_string(run.refreshEvery);
    });

// A history fed one refresh after another, each with its counter one further.
void RecordRefreshes(RunHistory& history, Simulator& sim, int count)
{
    // The first weight is set to the number of the refresh, so each frame can be told from the
    // others by its content.
    for (int i = 0; i < count; ++i) {
        sim.state.iteration = static_cast<double>(i);
        sim.weightMap.weights[0][0][0][0] = static_cast<float>(i);
        history.Record(sim);
    }
}

// Feeds 150 refreshes into histories with room for a few frames and checks the rules after each
// one, not just at the end, so that every thinning is seen as it happens.
TEST(RunHistory, BeyondItsBoundKeepsEvenlySpacedFramesAndTheLatest)
{
    auto sim = MakeColourRun({ 4, 4, 10, 1 });
    RunHistory probe;
    RecordRefreshes(probe, *sim, 1);
    // Measured on a history of one frame, so the test needs no knowledge of what a frame holds
    // besides its weights.
    const std::size_t frameBytes = probe.Bytes();
    // The weights alone take 4 * 4 * 3 floats, 48 in all; a frame must count more than that.
    ASSERT_GT(frameBytes, std::size_t { 4 * 4 * 3 * sizeof(float) });

    for (const std::size_t capacity : { 3U, 4U, 7U, 16U }) {
        SCOPED_TRACE(testing::Message() << "room for " << capacity << " frames");
        // The bound is a whole number of frames, which makes the capacity exact.
        RunHistory history(capacity * frameBytes);
        for (int count = 1; count <= 150; ++count) {
            SCOPED_TRACE(testing::Message() << count << " refreshes");
            sim->state.iteration = count - 1.0;
            sim->weightMap.weights[0][0][0][0] = static_cast<float>(count - 1);
            history.Record(*sim);

            ASSERT_LE(history.Bytes(), history.ByteBound());
            // All the frames here have the same size, so the total must follow from their number.
            ASSERT_EQ(history.Bytes(), history.FrameCount() * frameBytes);
            const std::size_t frames = history.FrameCount();
            // The first and the latest survive every thinning.
            EXPECT_EQ(history.Frame(0).refresh, 0U);
            EXPECT_EQ(history.Frame(frames - 1).refresh, static_cast<std::size_t>(count - 1));
            EXPECT_EQ(history.Frame(frames - 1).weights[0], static_cast<float>(count - 1));
            // Thinned no more than halves: the spaced frames fill more than half the room.
            if (static_cast<std::size_t>(count) > capacity) {
                // With room for 16 there must be at least 9 frames at any time after the first
                // thinning.
                EXPECT_GT(2 * frames, capacity);
            } else {
                EXPECT_EQ(frames, static_cast<std::size_t>(count));
            }
            if (static_cast<std::size_t>(count) <= capacity) {
                EXPECT_EQ(history.Stride(), 1U) << "every refresh is kept, as it says";
            }
            // With only two frames the second is the latest one, whose place says nothing about
            // the spacing.
            if (frames >= 3) {
                const std::size_t stride = history.Frame(1).refresh;
                EXPECT_EQ(history.Stride(), stride)
                    << "it says how many refreshes a frame stands for";
                // Leaves out the last frame, which is kept whether or not it falls on the spacing.
                // Refreshes 0, 2, 4 and 5 would satisfy this: a stride of 2 and a shorter last
                // gap.
                for (std::size_t i = 1; i + 1 < frames; ++i) {
                    EXPECT_EQ(history.Frame(i).refresh, i * stride);
                }
                // A wider last gap would mean that a spaced frame had been lost just before the
                // latest.
                EXPECT_LE(
                    history.Frame(frames - 1).refresh - history.Frame(frames - 2).refresh, stride);
            }
        }
    }
}

// A bound of one byte has room for no frame, yet the first and the latest must stay, so the bound
// gives way here. Nine refreshes carry the counters 0 to 8.
TEST(RunHistory, OneFrameTooLargeForTheBoundStillKeepsTheFirstAndTheLatest)
{
    auto sim = MakeColourRun({ 20, 20, 10, 1 });
    RunHistory history(1);
    RecordRefreshes(history, *sim, 9);
    ASSERT_EQ(history.FrameCount(), 2U);
    EXPECT_EQ(history.Frame(0).iteration, 0.0);
    EXPECT_EQ(history.Frame(1).iteration, 8.0);
}

// What happens to the map or the patterns between a first run and a second.
enum class Between
{
    Nothing,
    SavedAndReadBack,
    NewRandomWeights,
    OtherPatterns,
};

// Gives the name under which a case appears in the test list; a new enumerator needs its own
// entry, or its name is empty.
std::string BetweenName(Between between)
{
    switch (between) {
    case Between::Nothing:
        return "Nothing";
    case Between::SavedAndReadBack:
        return "SavedAndReadBack";
    case Between::NewRandomWeights:
        return "NewRandomWeights";
    case Between::OtherPatterns:
        return "OtherPatterns";
    }
    return {};
}

// continues tells whether the second run is expected to be added to the history of the first.
struct SecondRunCase
{
    Between between;
    bool continues;
};

class RunHistorySecondRun : public testing::TestWithParam<SecondRunCase>
{
protected:
    test::TestFolder m_folder;
};

// Runs 12 iterations, does what the case says, then runs 6 more. The history must recognise by
// itself whether the new run starts from the map where the last one ended.
TEST_P(RunHistorySecondRun, AddsToTheMapItContinuesAndStartsAfreshOtherwise)
{
    const SecondRunCase second = GetParam();
    const RunCase run { 3, 3, 12, 5 };
    auto sim = MakeColourRun(run);
    RunHistory history;
    ScriptedShellUi ui(*sim);
    ui.training = &history;
    RunToEnd(*sim, ui);
    const std::size_t firstRunFrames = history.FrameCount();
    // A copy and not a reference, because the second run adds frames and may move those already
    // stored.
    const HistoryFrame lastOfFirst = history.Frame(firstRunFrames - 1);

    switch (second.between) {
    case Between::Nothing:
        break;
    case Between::SavedAndReadBack:
        sim->state.currentFile = (m_folder.Path() / "mapa.w").string();
        ASSERT_EQ(WriteWeights(*sim), kOk);
        // The map now comes from the file, and still has to be recognised as the one the first run
        // ended with.
        ASSERT_EQ(ReadWeights(*sim), kOk);
        break;
    case Between::NewRandomWeights:
        // Another seed than the 99 of MakeColourRun, hence another map. Nobody tells the history;
        // it must notice when the second run begins.
        RandomizeWeights(*sim, 7);
        NormalizeWeights(*sim);
        break;
    case Between::OtherPatterns:
        // One changed value is enough: component 1 of pattern 5 was 0.
        sim->patternSet.patterns[5][1][0] = 0.5F;
        history.ForgetIfPatternsChanged(*sim);
        EXPECT_TRUE(history.Empty());
        break;
    }
    sim->state.totalIterations = 6;
    sim->state.epsilonIterations = 6;
    sim->state.deltaIterations = 6;
    RunToEnd(*sim, ui);

    // Six iterations every 5 give 0, 1 and 6, so 3 frames. The first run gave 0, 1, 6, 11 and 12,
    // so a continued history has 8.
    const std::size_t secondRunFrames = RefreshedIterations({ 3, 3, 6, 5 }).size();
    if (second.continues) {
        ASSERT_EQ(history.FrameCount(), firstRunFrames + secondRunFrames);
        // Adding a run must leave the frames of the earlier one untouched.
        EXPECT_EQ(history.Frame(firstRunFrames - 1).weights, lastOfFirst.weights);
        // The second run counts from 0 again. Its first frame has 12 earlier iterations and stands
        // at 12 in the history; its last stands at 12 + 6 = 18.
        const HistoryFrame& start = history.Frame(firstRunFrames);
        EXPECT_EQ(start.earlierIterations, run.totalIterations);
        EXPECT_EQ(start.HistoryIteration(), run.totalIterations);
        EXPECT_EQ(
            history.Frame(history.FrameCount() - 1).HistoryIteration(), run.totalIterations + 6);
    } else {
        ASSERT_EQ(history.FrameCount(), secondRunFrames);
        // A fresh history counts neither earlier iterations nor earlier refreshes.
        EXPECT_EQ(history.Frame(0).earlierIterations, 0);
        EXPECT_EQ(history.Frame(0).refresh, 0U);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RunHistorySecondRun,
    testing::Values(SecondRunCase { Between::Nothing, true },
        SecondRunCase { Between::SavedAndReadBack, true },
        SecondRunCase { Between::NewRandomWeights, false },
        SecondRunCase { Between::OtherPatterns, false }),
    [](const testing::TestParamInfo<SecondRunCase>& info) {
        return BetweenName(info.param.between);
    });

// An aborted run's map is in no refresh: the abort keeps it, so that the map saved there, read
// back and trained on goes on in the same history.
TEST(RunHistory, AnAbortKeepsTheMapWhereTheRunStoppedAndARunFromItGoesOn)
{
    test::TestFolder folder;
    auto sim = MakeColourRun({ 3, 3, 12, 5 });
    RunHistory history;
    ScriptedShellUi ui(*sim);
    ui.training = &history;
    test::CancelledDialogs dialogs;
    sim->state.runState = kRunRequested;
    // The start, then seven iterations: past the refresh after the sixth, short of the next.
    for (int step = 0; step < 8; ++step) {
        RunCycleStep(*sim, ui);
    }
    ASSERT_EQ(sim->state.iteration, 7.0);
    // The weights of the last refresh, after the sixth iteration; the seventh has changed the map
    // since, but no frame holds it yet.
    const std::vector<float> stopped = history.Frame(history.FrameCount() - 1).weights;
    AbortCommand(*sim, ui, dialogs);
    const std::size_t framesThen = history.FrameCount();
    // A reference is enough, as it is last used before the second run adds frames.
    const HistoryFrame& last = history.Frame(framesThen - 1);
    EXPECT_EQ(last.iteration, 7.0);
    // Differs from the refresh before it, so the abort recorded the map anew instead of repeating
    // the last frame.
    EXPECT_NE(last.weights, stopped);

    sim->state.currentFile = (folder.Path() / "abortado.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    ASSERT_EQ(ReadWeights(*sim), kOk);
    sim->state.totalIterations = 6;
    RunToEnd(*sim, ui);
    // The read map continues the history, so the frames of the aborted run are still there and the
    // new ones follow them.
    ASSERT_GT(history.FrameCount(), framesThen);
    // Counts the 7 iterations really done, not the 12 that were asked for.
    EXPECT_EQ(history.Frame(framesThen).earlierIterations, 7);
}

// The second simulator is built apart but with equal patterns, so the comparison must go by
// content and not by object.
TEST(RunHistory, SamePatternsKeepTheHistory)
{
    auto sim = MakeColourRun({ 3, 3, 10, 1 });
    RunHistory history;
    RecordRefreshes(history, *sim, 3);
    auto reread = MakeColourRun({ 3, 3, 10, 1 });
    history.ForgetIfPatternsChanged(*reread);
    EXPECT_EQ(history.FrameCount(), 3U);
    // The patterns themselves are unchanged here; a different threshold alone must count as other
    // patterns and empty the history.
    reread->state.missingAbove = 0.5F;
    history.ForgetIfPatternsChanged(*reread);
    EXPECT_TRUE(history.Empty());
}

// Compares the state before and after a command. Only a change asks: a run newly requested, a
// recall begun, another display, or the recompute flag newly set. A state that merely stays the
// same does not, so neither the refreshes of a run nor the steps of a recall do.
TEST(RunHistory, ARunAskedForOrADisplayChosenAsksForTheMapInMemory)
{
    struct Case
    {
        const char* what;
        SimulatorState before;
        SimulatorState after;
        bool asks;
    };
    // The three fields that the cases vary are set outright, so the table does not depend on their
    // defaults.
    SimulatorState idle;
    idle.runState = kRunIdle;
    idle.displayMode = kDisplayTraining;
    idle.recomputeOnPaint = 0;
    // Copies the idle state and changes just these three fields, so nothing else can account for
    // the answer.
    const auto with = [&idle](int runState, int displayMode, int recomputeOnPaint) {
        SimulatorState state = idle;
        state.runState = runState;
        state.displayMode = displayMode;
        state.recomputeOnPaint = recomputeOnPaint;
        return state;
    };
    // The U-matrix case keeps its run state and display, and only the recompute flag shows that it
    // was chosen again. The last case leaves training for idle, a change of run state that must
    // not ask.
    const Case cases[] = {
        { "nothing changed", idle, idle, false },
        { "a run asked for", idle, with(kRunRequested, kDisplayTraining, 0), true },
        { "the parameters changed mid-run", with(kRunTraining, kDisplayTraining, 0),
            with(kRunRequested, kDisplayTraining, 1), true },
        { "the sound while a run is asked for", with(kRunRequested, kDisplayTraining, 0),
            with(kRunRequested, kDisplayTraining, 0), false },
        { "the refresh of a run", with(kRunTraining, kDisplayTraining, 0),
            with(kRunTraining, kDisplayTraining, 0), false },
        { "a recall begun", idle, with(kRunRecall, kDisplayPatternRecall, 0), true },
        { "the next pattern of a recall", with(kRunRecall, kDisplayPatternRecall, 0),
            with(kRunRecall, kDisplayPatternRecall, 0), false },
        { "the U-matrix chosen again", with(kRunIdle, kDisplayUMatrix, 0),
            with(kRunIdle, kDisplayUMatrix, 1), true },
        { "another display", idle, with(kRunIdle, kDisplayWeightAnalysis, 0), true },
        { "a run aborted", with(kRunTraining, kDisplayTraining, 0), idle, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AsksForTheMapInMemory(c.before, c.after), c.asks);
    }
}

} // namespace
} // namespace nalvor
