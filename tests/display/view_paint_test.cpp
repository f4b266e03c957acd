// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "core/limits.h"
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/view_paint.h"
#include "display_fixture.h"
#include "one_pattern_map.h"
#include "simulator_fixture.h"
#include "test_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Checks where the counters' region lies for several window sizes, then what a repaint does
// besides drawing: reading a weight file, computing stale results, ending a run, failing. Most
// tests choose a mode and a recompute request, paint, and read back the simulator, the recorded
// drawing and the cursor counts. The paints of one test share a surface and a cursor, so an
// expectation after a second paint also covers the first. The last two tests call
// DrawSelectedDisplay directly, to see the drawing step apart from the work that PaintDisplay does
// around it.
TEST(CounterRegion, LowerRightThirdAboveTwentyPixelsYetDownToTheLastCounterLine)
{
    // Two thirds of 640 is 426.67, cut to 426, and of 480 exactly 320; the bottom is 480 - 20 =
    // 460, already below the last line at 455.
    EXPECT_EQ(CounterRegion(640, 480), (DeviceRect { 426, 320, 640, 460 }));
    EXPECT_EQ(CounterRegion(800, 529), (DeviceRect { 533, 352, 800, 509 }));
    // The last line ends at 455 of 480: 284.4 of 300 pixels, 47.4 of 50.
    EXPECT_EQ(CounterRegion(400, 300), (DeviceRect { 266, 200, 400, 287 }));
    // Twenty pixels above the bottom would be 30, higher than the region's top at 33, so here the
    // counter line alone decides the bottom.
    EXPECT_EQ(CounterRegion(100, 50), (DeviceRect { 66, 33, 100, 50 }));
}

// One pattern of two components, nearest to neuron (1, 0) of a 2 x 1 map.
class ViewPaint : public DisplayTest
{
protected:
    test::TestFolder testFolder;
    // Must stay below testFolder: members are initialised in the order of declaration, and this
    // one calls Path() on it.
    const std::filesystem::path& folder = testFolder.Path();

    void SetUp() override
    {
        SetOnePatternOnTwoNeurons(*sim);
        SimulatorState& state = sim->state;
        state.patternsLoaded = 1;
        state.typeEnabled.fill(1);
        // No test writes this file, so a paint that tries to read weights shows itself by an
        // error.
        state.currentFile = (folder / "ausente.w").string();
    }

    // Sets the flag alone and reads no file; the weights are those that SetUp placed in the map.
    // Without it a display that needs weights goes to currentFile.
    void LoadWeights() { sim->state.weightsLoaded = 1; }

    // Neither the surface nor the cursor is cleared here, so the counts add up over the calls of
    // one test.
    void Paint(int displayMode, int recompute = 1)
    {
        sim->state.displayMode = displayMode;
        sim->state.recomputeOnPaint = recompute;
        PaintDisplay(*sim, surface, cursor);
    }

    bool MapLabelled(const char* label) const { return surface.Text(label) != nullptr; }
};

// The first number after the modes that draw: no display has it, whatever displays are added.
int ModeWithoutADisplay()
{
    // Probes upward until DisplayOf returns null, so a display added later moves the number
    // instead of breaking the test.
    int mode = kDisplayNone + 1;
    while (DisplayOf(mode) != nullptr) {
        ++mode;
    }
    return mode;
}

TEST_F(ViewPaint, ModesWithoutADisplayDrawAndComputeNothing)
{
    const int modes[] = { kDisplayNone, kDisplayFailed, ModeWithoutADisplay() };
    for (const int mode : modes) {
        SCOPED_TRACE(mode);
        Paint(mode);
        EXPECT_TRUE(surface.Empty());
        EXPECT_EQ(sim->results.winnersValid, 0);
        // A mode with nothing to draw is no failure: it is kept and not turned into
        // kDisplayFailed.
        EXPECT_EQ(sim->state.displayMode, mode);
    }
}

TEST_F(ViewPaint, AllPatternsWithoutWeightsReadsTheFileAndFailsTo333)
{
    Paint(kDisplayAllPatterns);
    EXPECT_EQ(sim->state.lastError, kErrWeightFileMissing);
    EXPECT_EQ(sim->state.displayMode, kDisplayFailed);
    EXPECT_TRUE(surface.Empty());
    EXPECT_EQ(cursor.waitShown, 1);
    // Nothing was drawn, so the request for a recomputation is still pending.
    EXPECT_EQ(sim->state.recomputeOnPaint, 1);

    // Clearing the error makes a second attempt at the file visible: painting the failed mode
    // again must leave kOk in place.
    sim->state.lastError = kOk;
    Paint(sim->state.displayMode);
    EXPECT_TRUE(surface.Empty());
    EXPECT_EQ(sim->state.lastError, kOk);
}

TEST_F(ViewPaint, AllPatternsReadsTheWeightFileWhenNoneAreLoaded)
{
    {
        // The inner scope closes the file, which writes out its buffer before the paint reads it.
        std::ofstream file(folder / "mapa.w");
        file << "2\t1\t2\t1\t0.1\t1.0\t10.0\t0.4\t0.0\t0.0\n\n0.0\t0.5\t\n\n0.0\t0.5\t\n";
    }
    sim->state.currentFile = (folder / "mapa.w").string();
    // Empties the map that SetUp filled, so that the winner (1, 0) can only come from the weights
    // in the file.
    sim->weightMap = {};
    Paint(kDisplayAllPatterns);
    EXPECT_EQ(sim->state.lastError, kOk);
    EXPECT_EQ(sim->state.weightsLoaded, 1);
    EXPECT_EQ(sim->results.winnersValid, 1);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
    ASSERT_TRUE(MapLabelled("1A"));
    EXPECT_EQ(surface.Text("1A")->x, 10 + 40 + 2);
    EXPECT_EQ(sim->state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(sim->state.recomputeOnPaint, 0);
    EXPECT_EQ(cursor.waitShown, 1);
    EXPECT_EQ(cursor.arrowShown, 1);
}

TEST_F(ViewPaint, AllPatternsEvaluatesOnlyStaleWinners)
{
    LoadWeights();
    // Declares winners valid that were never computed. An evaluation would find (1, 0), so the
    // untouched (0, 0) below proves that there was none.
    sim->results.winnersValid = 1;
    Paint(kDisplayAllPatterns);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 0, 0 }));

    sim->results.winnersValid = 0;
    Paint(kDisplayAllPatterns);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
    EXPECT_EQ(sim->state.lastError, kOk);
}

TEST_F(ViewPaint, TrainingModeEvaluatesOnEveryRequestedPaint)
{
    LoadWeights();
    // Valid winners do not hold this mode back, unlike the display of all patterns: the paint
    // evaluates and finds (1, 0).
    sim->results.winnersValid = 1;
    Paint(kDisplayTraining);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
    EXPECT_EQ(cursor.waitShown, 1);

    // Plants a wrong winner. Without a recompute request the paint must leave it, and the wait
    // cursor stays at the one showing of the first paint.
    sim->results.patternWinner[0] = { 0, 0 };
    Paint(kDisplayTraining, 0);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 0, 0 }));
    EXPECT_EQ(cursor.waitShown, 1);
}

TEST_F(ViewPaint, MaxActivityComputesWhenStaleAndEndsAnyRun)
{
    LoadWeights();
    sim->state.runState = kRunRecall;
    Paint(kDisplayMaxActivity);
    EXPECT_EQ(sim->results.activityValid, 1);
    // Neuron (1, 0) is closest to pattern 0, the only one there is.
    EXPECT_EQ(sim->results.closestPattern[1][0], 0);
    EXPECT_EQ(sim->state.runState, kRunIdle);
    EXPECT_NE(surface.TextStarting("MAXIMAS ACTIVIDADES"), nullptr);

    // The activity is still marked valid, so this planted value survives the second paint, while
    // the run is ended again all the same.
    sim->results.closestPattern[1][0] = kNoPattern;
    sim->state.runState = kRunRecall;
    Paint(kDisplayMaxActivity);
    EXPECT_EQ(sim->results.closestPattern[1][0], kNoPattern);
    EXPECT_EQ(sim->state.runState, kRunIdle);
}

TEST_F(ViewPaint, MaxActivityWithoutWeightsShowsNothingButTheError)
{
    // The weights are not marked as loaded, so the paint turns to the absent file and fails before
    // it draws.
    Paint(kDisplayMaxActivity);
    EXPECT_EQ(sim->state.lastError, kErrWeightFileMissing);
    EXPECT_EQ(sim->state.displayMode, kDisplayFailed);
    EXPECT_TRUE(surface.Empty());
}

TEST_F(ViewPaint, PatternRecallComputesNothingAndKeepsTheCursor)
{
    sim->state.currentPattern = 0;
    Paint(kDisplayPatternRecall);
    EXPECT_EQ(cursor.waitShown, 0);
    EXPECT_EQ(cursor.arrowShown, 0);
    EXPECT_EQ(sim->results.winnersValid, 0);
    // No weights are loaded here either; the absence of an error shows that this display did not
    // try to read them.
    EXPECT_EQ(sim->state.lastError, kOk);
    EXPECT_EQ(sim->state.recomputeOnPaint, 1);
    // The text counts patterns from 1, so currentPattern 0 appears as 1.
    EXPECT_NE(surface.Text("PATRÓN: 1 - TIPO: A"), nullptr);
}

TEST_F(ViewPaint, WeightAnalysisComputesNothingFirst)
{
    Paint(kDisplayWeightAnalysis);
    EXPECT_EQ(sim->state.lastError, kOk);
    // The analysis draws the map as it stands, without first reading the weight file.
    EXPECT_EQ(sim->state.weightsLoaded, 0);
    EXPECT_NE(surface.TextStarting("ANALISIS DE PESOS"), nullptr);
    EXPECT_EQ(cursor.waitShown, 1);
    EXPECT_EQ(cursor.arrowShown, 1);
}

// Every display indexes the arrays within ActiveExtent, so that dimensions beyond the arrays'
// capacities, which no reader accepts, draw without reading outside them.
TEST_F(ViewPaint, DisplaysOfAnOversizedStateStayWithinTheArrays)
{
    SimulatorState& state = sim->state;
    test::SetShape(state, kMaxMapX + 3, kMaxMapY + 3, kMaxInputCols + 2, kMaxInputRows + 2);
    state.patternCount = kMaxPatterns + 5;
    state.currentPattern = 0;
    for (const int mode : { kDisplayAllPatterns, kDisplayTraining, kDisplayMaxActivity,
             kDisplayWeightAnalysis, kDisplayPatternRecall }) {
        SCOPED_TRACE(mode);
        state.displayMode = mode;
        // With no recomputation requested and the drawing step called directly, only the display's
        // own indexing meets the oversized dimensions.
        state.recomputeOnPaint = 0;
        DrawSelectedDisplay(*sim, surface, cursor);
        EXPECT_FALSE(surface.Empty());
    }
}

// The state changes that come with drawing, after the display has drawn: a display that
// brought its data up to date ends the recomputation and restores the arrow; the recall display
// leaves the request for its next pattern.
TEST_F(ViewPaint, DrawingEndsTheRecomputationExceptDuringARecall)
{
    struct Case
    {
        int mode;
        bool endsRecomputation;
    };
    const Case cases[] = {
        { kDisplayAllPatterns, true },
        { kDisplayTraining, true },
        { kDisplayMaxActivity, true },
        { kDisplayWeightAnalysis, true },
        { kDisplayPatternRecall, false },
    };
    sim->state.currentPattern = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        sim->state.displayMode = c.mode;
        // Each half has its own cursor, so the counts start from zero for every mode.
        RecordingCursor unasked;
        sim->state.recomputeOnPaint = 0;
        DrawSelectedDisplay(*sim, surface, unasked);
        EXPECT_EQ(unasked.arrowShown, 0);
        EXPECT_EQ(sim->state.recomputeOnPaint, 0);

        RecordingCursor asked;
        sim->state.recomputeOnPaint = 1;
        DrawSelectedDisplay(*sim, surface, asked);
        EXPECT_EQ(sim->state.recomputeOnPaint, c.endsRecomputation ? 0 : 1);
        EXPECT_EQ(asked.arrowShown, c.endsRecomputation ? 1 : 0);
        // The wait cursor belongs to PaintDisplay; the drawing step only brings back the arrow.
        EXPECT_EQ(asked.waitShown, 0);
    }
}

} // namespace
} // namespace nalvor
