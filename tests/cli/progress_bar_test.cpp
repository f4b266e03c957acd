#include "cli/progress_bar.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>
#include <sstream>

namespace nalvor {
namespace {

TEST(ProgressBar, RewritesOneLineWithTheCounters)
{
    SimulatorState state;
    state.totalIterations = 4;
    state.iteration = 1.0;
    state.epsilon = 0.3;
    state.delta = 7.5;
    std::ostringstream out;
    ProgressBar bar(out, true);
    bar.Update(state);
    EXPECT_EQ(
        out.str(), "\r[#######.......................] iteración 1/4  epsilon 0.300  delta 7.500");
    state.iteration = 4.0;
    bar.Update(state);
    bar.Finish();
    EXPECT_NE(
        out.str().find("\r[##############################] iteración 4/4"), std::string::npos);
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(ProgressBar, DisabledWritesNothing)
{
    SimulatorState state;
    state.iteration = 3.0;
    std::ostringstream out;
    ProgressBar bar(out, false);
    bar.Update(state);
    bar.Finish();
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace nalvor
