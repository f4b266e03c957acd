// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"
#include "cli/sweep/runner.h"
#include "core/simulator.h"
#include "core/simulator_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace nalvor {
namespace {

// Twenty patterns of two components along a bent line, as a pattern file would load them.
std::unique_ptr<Simulator> LoadedPatterns()
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.inputCols = 2;
    state.inputRows = 1;
    state.patternCount = 20;
    state.missingAbove = kNoMissingThreshold;
    // Set by hand because no file is read here; the state has to look as it does after a
    // successful load.
    state.patternsLoaded = 1;
    for (int p = 0; p < state.patternCount; ++p) {
        // t runs from 0 to 0.95 in steps of 0.05, and the points (t, t * t) lie on a parabola, so
        // the twenty patterns all differ.
        const float t = 0.05F * static_cast<float>(p);
        sim->patternSet.patterns[p][0][0] = t;
        sim->patternSet.patterns[p][1][0] = t * t;
    }
    return sim;
}

std::vector<SweepRun> SmallSweep(const char* seeds)
{
    ParsedCommand command;
    // The values go straight into the command, past the command-line parser. Two maps and one
    // iteration count give two runs per seed: "1-5" makes 10 runs and "1-3" makes 6.
    command.values = { { "--map", "3x3,5x2" }, { "--iterations", "15" }, { "--seeds", seeds } };
    const SweepPlanOutcome planned = ReadSweepPlan(command);
    EXPECT_EQ(planned.error, "");
    return ShardRuns(planned.plan, {});
}

// The rows from one job are the reference for 4 jobs and for 32, which is more than the 10 runs.
// Errors must match exactly, with no tolerance, so no run may be touched by another or by the
// order in which they finish. The seconds are left out, as they change from one execution to the
// next.
TEST(SweepRunner, RowsAreTheSameForAnyNumberOfJobs)
{
    const auto loaded = LoadedPatterns();
    const std::vector<SweepRun> runs = SmallSweep("1-5");
    const auto ignore = [](std::size_t) {};
    const std::vector<SweepRow> alone = RunSweep(*loaded, runs, 1, ignore);
    ASSERT_EQ(alone.size(), runs.size());
    for (const int jobs : { 4, 32 }) {
        SCOPED_TRACE(jobs);
        const std::vector<SweepRow> together = RunSweep(*loaded, runs, jobs, ignore);
        ASSERT_EQ(together.size(), runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(together[i].run.number, runs[i].number);
            EXPECT_EQ(together[i].run.options, runs[i].options);
            EXPECT_EQ(together[i].quality.quantizationError, alone[i].quality.quantizationError);
            EXPECT_EQ(together[i].quality.topographicError, alone[i].quality.topographicError);
        }
    }
    // Different seeds do give different maps, so equal rows mean something.
    EXPECT_NE(alone[0].quality.quantizationError, alone[1].quality.quantizationError);
}

TEST(SweepRunner, ReportsProgressOnTheCallingThreadUpToTheLastRun)
{
    const auto loaded = LoadedPatterns();
    const std::vector<SweepRun> runs = SmallSweep("1-3");
    std::vector<std::size_t> seen;
    const std::thread::id caller = std::this_thread::get_id();
    // The callback writes to seen without a lock, which holds only while it runs on the calling
    // thread, as the line below checks.
    static_cast<void>(RunSweep(*loaded, runs, 3, [&](std::size_t done) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        seen.push_back(done);
    }));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // adjacent_find looks for two equal neighbours. With the sorted check above, this means the
    // counts strictly grow; they may skip values, but the last must be the total.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "only when it grows";
    EXPECT_EQ(seen.back(), runs.size());
}

TEST(SweepRunner, CountsTheCoresItMayUse)
{
    const int cores = AvailableCores();
    EXPECT_GE(cores, 1);
    // hardware_concurrency may return 0 when it cannot tell, so the upper bound is raised to at
    // least 1. Fewer cores than the hardware has is a valid answer.
    EXPECT_LE(cores, static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U)));
}

} // namespace
} // namespace nalvor
