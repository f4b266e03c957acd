// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_bar.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>
#include <sstream>

namespace nalvor {
namespace {

// Drives the progress bar through a string stream, so the exact bytes meant for a terminal can be
// compared. Updates start with a carriage return and overwrite the line before them, and Finish
// ends that line with a newline. A bar built with false leaves the stream empty. The sweep's text
// is checked apart, as a plain function of counts and elapsed seconds.
TEST(ProgressBar, RewritesOneLineWithTheCounters)
{
    SimulatorState state;
    state.totalIterations = 4;
    state.epsilon = 0.3;
    state.delta = 7.5;
    std::ostringstream out;
    ProgressBar bar(out, true);
    bar.Update(state, 1);
    EXPECT_EQ(
        out.str(), "\r[#######.......................] iteración 1/4  epsilon 0.300  delta 7.500");
    bar.Update(state, 4);
    bar.Finish();
    EXPECT_NE(
        out.str().find("\r[##############################] iteración 4/4"), std::string::npos);
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(ProgressBar, DisabledWritesNothing)
{
    SimulatorState state;
    std::ostringstream out;
    ProgressBar bar(out, false);
    bar.Update(state, 3);
    bar.Finish();
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressBar, ALineShorterThanTheLastBlanksItsTail)
{
    std::ostringstream out;
    ProgressBar bar(out, true);
    bar.Show("abcdef");
    bar.Show("xy");
    // The second text is four characters shorter than the first, so four spaces must cover the
    // leftover "cdef".
    EXPECT_EQ(out.str(), "\rabcdef\rxy    ");
}

TEST(SweepProgress, ShowsRunsDoneAndTheTimeTheRestWouldTake)
{
    struct Case
    {
        std::size_t done;
        std::size_t total;
        double elapsed;
        const char* text;
    };
    // The bar has 30 cells and rounds down: 16 of 64 is 7.5, shown as 7. The time left is elapsed
    // / done * (total - done): 65 s for one run leaves 99 * 65 = 6435 s, or 1:47:15. With nothing
    // done there is no rate to go by, and with all done nothing is left, so both omit it.
    const Case cases[] = {
        { 0, 64, 0.0, "[..............................] 0/64 ejecuciones" },
        { 16, 64, 10.0, "[#######.......................] 16/64 ejecuciones  quedan 0:30" },
        { 1, 3, 0.4, "[##########....................] 1/3 ejecuciones  quedan 0:01" },
        { 1, 100, 65.0, "[..............................] 1/100 ejecuciones  quedan 1:47:15" },
        { 64, 64, 40.0, "[##############################] 64/64 ejecuciones" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SweepProgressText(c.done, c.total, c.elapsed), c.text);
    }
}

} // namespace
} // namespace nalvor
