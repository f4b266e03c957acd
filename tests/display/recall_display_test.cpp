// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/recall_display.h"
#include "display/view_paint.h"
#include "display_fixture.h"
#include "engine/map_evaluation.h"
#include "one_pattern_map.h"
#include "simulator_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace nalvor {
namespace {

// Checks how a pattern's distance to each neuron becomes a shade, and how the recall display
// places the shades, the winner's label and the scale. Two plain tests pin the steps from distance
// to level and from level to brush. The fixture tests set simulator state, draw, and look up
// rectangles and texts in the recording surface by exact corners or wording. That surface only
// accumulates and its lookups return the first match, so a test that draws again clears it first.
// The last test holds the display against both EvaluateMap and a distance written out separately.
TEST(RecallLevel, BandsOfTwoSeventhsFromRedToWhite)
{
    struct Case
    {
        double distance;
        int level;
    };
    // The level is 7 less the distance times 3.5 rounded to the nearest whole number, held within
    // 0 to 7. Distance 0.14 gives 0.49, which rounds to 0 and stays at level 7; 0.15 gives 0.525,
    // which rounds to 1 and falls to 6. A negative distance stays at 7. Neither 1e300 nor NaN can
    // be converted to int, so both have to be caught before such a conversion to come out as level
    // 0.
    const Case cases[] = {
        { 0.0, 7 },
        { 0.14, 7 },
        { 0.15, 6 },
        { 0.2, 6 },
        { 1.5 / 3.5 - 1e-9, 6 },
        { 1.5 / 3.5 + 1e-9, 5 },
        { 12.0 / 7.0 - 1e-9, 1 },
        { 13.0 / 7.0, 0 },
        { 1e300, 0 },
        { -1.0, 7 },
        { std::nan(""), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(RecallLevel(c.distance), c.level);
    }
}

TEST(RecallShade, ScreenReds_PrintHatchesAndBlack)
{
    constexpr Rgb kPrintRed { 255, 108, 108 };
    // Both arrays are indexed by level, from the farthest neurons at 0 to the nearest at 7.
    const Brush screen[] = { Brush::Solid({ 255, 255, 255 }), Brush::Solid({ 255, 230, 230 }),
        Brush::Solid({ 255, 200, 200 }), Brush::Solid({ 255, 144, 144 }),
        Brush::Solid({ 255, 108, 108 }), Brush::Solid({ 255, 72, 72 }),
        Brush::Solid({ 255, 36, 36 }), Brush::Solid({ 255, 0, 0 }) };
    // The print shades are not the screen ones darkened: level 3 is a pale solid between two
    // hatches, pure red moves down to level 6, and level 7 becomes black.
    const Brush print[] = { Brush::Solid({ 255, 255, 255 }),
        Brush::Hatched(kPrintRed, HatchStyle::BackwardDiagonal),
        Brush::Hatched(kPrintRed, HatchStyle::Vertical), Brush::Solid({ 255, 200, 200 }),
        Brush::Hatched(kPrintRed, HatchStyle::Cross), Brush::Solid(kPrintRed),
        Brush::Solid({ 255, 0, 0 }), Brush::Solid({ 0, 0, 0 }) };
    for (int level = 0; level < kRecallLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(RecallShade(level, 0), screen[level]);
        EXPECT_EQ(RecallShade(level, 1), print[level]);
    }
}

class RecallDisplay : public DisplayTest
{
protected:
    // Pattern 0 is of type B; neuron 0 is at the origin.
    void SetUp() override
    {
        SetOnePatternOnTwoNeurons(*sim);
        // Indices count from 0 but the display shows them from 1, so the tests look for this
        // pattern's label as "1".
        sim->state.currentPattern = 0;
        sim->state.currentFile = "dat/mapa.w";
        sim->patternSet.patternTypes[0] = 1;
    }

    // Weights are indexed by input column, input row, map x and map y; this sets both components
    // of a neuron in map row 0.
    void SetWeights(int x, float first, float second)
    {
        sim->weightMap.weights[0][0][static_cast<std::size_t>(x)][0] = first;
        sim->weightMap.weights[1][0][static_cast<std::size_t>(x)][0] = second;
    }

    // As a paint draws it: the winner recorded first.
    void Draw()
    {
        sim->state.displayMode = kDisplayPatternRecall;
        DrawSelectedDisplay(*sim, surface, cursor);
    }

    // Looks the square up by its exact corners, in map row 0 only. It fills the whole 40-unit
    // cell, where the empty map draws 36 units and leaves a gap. A missing square fails the test
    // here, and the hollow brush returned then avoids reading through a null pointer.
    Brush NeuronBrush(int x) const
    {
        const RecordedRect* square = surface.Rect(10 + 40 * x, 36, 10 + 40 * x + 40, 76);
        EXPECT_NE(square, nullptr);
        return square != nullptr ? square->brush : Brush::Hollow();
    }
};

// The recorded winner stays at (0, 0) although the label goes to neuron 1, so the label's place
// comes from the distances measured while drawing and not from the table.
TEST_F(RecallDisplay, ShadesEveryNeuronAndLabelsTheWinner)
{
    sim->state.recomputeOnPaint = 1;
    Draw();

    // Neuron 0 is at distance 1.0: level 7 - trunc(4.0) = 3.
    EXPECT_EQ(NeuronBrush(0), RecallShade(3, 0));
    EXPECT_EQ(NeuronBrush(1), RecallShade(7, 0));
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 0, 0 })) << "left as it was";

    const RecordedText* label = surface.Text("1");
    ASSERT_NE(label, nullptr);
    // Integer division: the label is set in by 36 / 8 = 4 and down by 36 / 4 = 9 from the corner
    // of the 36-unit square, which starts at y 40, not from the shaded one at 36.
    EXPECT_EQ(label->x, 10 + 40 + 36 / 8);
    EXPECT_EQ(label->y, 40 + 36 / 4);
    EXPECT_EQ(label->font, 12);
    EXPECT_EQ(label->colour, kBlack);

    const RecordedText* title = surface.Text("RECUERDO PATRON A PATRON: dat/mapa.w");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 20);
    const RecordedText* pattern = surface.Text("PATRÓN: 1 - TIPO: B");
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->x, 445);
    EXPECT_EQ(pattern->y, 440);
    // Drawing must leave the flag as it found it.
    EXPECT_EQ(sim->state.recomputeOnPaint, 1);
}

TEST_F(RecallDisplay, ScaleFromMaximumToMinimum)
{
    Draw();
    const RecordedRect* outline = surface.Rect(570, 89, 610, 380);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->brush, Brush::Hollow());
    ASSERT_NE(surface.Text("Máximo"), nullptr);
    EXPECT_EQ(surface.Text("Máximo")->y, 70);
    EXPECT_EQ(surface.Text("Mínimo")->y, 390);
    EXPECT_EQ(surface.Text("Mínimo")->font, 15);
    for (int k = 0; k < kRecallLevels; ++k) {
        SCOPED_TRACE(k);
        // Boxes are 33 high at a pitch of 36, which leaves gaps of 3. The last one, k = 7, runs
        // from 344 to 377, as far from the outline's bottom at 380 as the first is from its top at
        // 89.
        const RecordedRect* box = surface.Rect(573, 92 + 36 * k, 608, 125 + 36 * k);
        ASSERT_NE(box, nullptr);
        // The scale runs downwards from the nearest level, so box 0 shows level 7 and box 7 shows
        // level 0.
        EXPECT_EQ(box->brush, RecallShade(7 - k, 0));
    }
}

// Both neurons now hold the pattern exactly. The table names neuron 1, yet the label has to appear
// on neuron 0: an equal distance found later must not replace the first.
TEST_F(RecallDisplay, TieLabelsTheFirstNeuronInScanOrderAndLeavesTheTable)
{
    SetWeights(0, 0.5F, 0.5F);
    sim->results.patternWinner[0] = { 1, 0 };
    Draw();
    const RecordedText* label = surface.Text("1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 10 + 36 / 8);
    EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
}

TEST_F(RecallDisplay, EuclideanDistanceAndMissingValuesLeftOut)
{
    // Differences 0.6 and 0.8 from neuron 0: 1.0 in Euclid (level 3), 1.4 in Manhattan
    // (level 2); with both values above missingAbove nothing is compared (level 7).
    SetWeights(0, -0.1F, -0.3F);
    sim->state.distanceMeasure = kDistanceEuclidean;
    Draw();
    EXPECT_EQ(NeuronBrush(0), RecallShade(3, 0));

    // Without this the lookup would find the square of the previous drawing, which has the same
    // corners, and check its old brush.
    surface = {};
    sim->state.distanceMeasure = kDistanceManhattan;
    Draw();
    EXPECT_EQ(NeuronBrush(0), RecallShade(2, 0));

    surface = {};
    sim->state.missingAbove = 0.1F;
    Draw();
    EXPECT_EQ(NeuronBrush(0), RecallShade(7, 0));
}

TEST_F(RecallDisplay, PrintingUsesThePrintShades)
{
    sim->state.printing = 1;
    Draw();
    EXPECT_EQ(NeuronBrush(1), Brush::Solid(kBlack));
    EXPECT_EQ(NeuronBrush(0), Brush::Solid({ 255, 200, 200 }));
    // The scale has to switch to the print shades together with the map, or it would no longer
    // explain it.
    EXPECT_EQ(surface.Rect(573, 92, 608, 125)->brush, Brush::Solid(kBlack));
    for (const RecordedText& t : surface.texts) {
        EXPECT_EQ(t.colour, kBlack) << t.text;
    }
}

TEST_F(RecallDisplay, LargeMapSquaresAndLabelOffsets)
{
    sim->state.mapX = 12;
    sim->state.mapY = 3;
    // With one input column only the first component is compared. Neuron 11 then matches at
    // distance 0 although its second weight is 0; neuron 1, which held the pattern, is zeroed so
    // that it cannot win.
    sim->state.inputCols = 1;
    SetWeights(1, 0.0F, 0.0F);
    SetWeights(11, 0.5F, 0.0F);
    Draw();
    // On a large map the pitch is 20 and the plain square 18. The shaded square is 4 units larger
    // each way, 22, so neighbours overlap by 2.
    EXPECT_NE(
        surface.Rect(10 + 20 * 11, 40 + 20 * 2 - 4, 10 + 20 * 11 + 22, 40 + 20 * 2 + 18), nullptr);
    const RecordedText* label = surface.Text("1");
    ASSERT_NE(label, nullptr);
    // The same fractions as on a small map, taken of 18: 18 / 8 = 2 across and 18 / 4 = 4 down.
    EXPECT_EQ(label->x, 10 + 20 * 11 + 2);
    EXPECT_EQ(label->y, 40 + 4);
}

TEST_F(RecallDisplay, LabelFontFollowsTheMapShape)
{
    struct Case
    {
        int mapX, mapY, font;
    };
    // The font does not simply shrink as the map grows: 50 neurons give 12, 100 give 15 in either
    // shape, and 400 give 12 again.
    const Case cases[] = { { 10, 5, 12 }, { 10, 10, 15 }, { 20, 20, 12 }, { 5, 20, 15 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapX) + "x" + std::to_string(c.mapY));
        surface = {};
        sim->state.mapX = c.mapX;
        sim->state.mapY = c.mapY;
        Draw();
        ASSERT_NE(surface.Text("1"), nullptr);
        EXPECT_EQ(surface.Text("1")->font, c.font);
    }
}

TEST_F(RecallDisplay, WithoutAPatternDrawsTheEmptyMap)
{
    // One index below the valid range and one just past it, as the map has a single pattern.
    for (const int current : { -1, 1 }) {
        SCOPED_TRACE(current);
        surface = {};
        sim->state.currentPattern = current;
        sim->results.patternWinner[0] = { 1, 0 };
        Draw();
        EXPECT_EQ(surface.TextStarting("PATRÓN"), nullptr);
        EXPECT_EQ(surface.Text("1"), nullptr);
        // The frame starts 3 units outside the first square and ends at a whole number of cells:
        // 10 + 40 * 2 = 90 and 40 + 40 * 1 = 80.
        EXPECT_NE(surface.Rect(7, 37, 90, 80), nullptr);
        ASSERT_NE(surface.Rect(10, 40, 46, 76), nullptr);
        EXPECT_EQ(surface.Rect(10, 40, 46, 76)->brush, Brush::Solid(kWhite));
        EXPECT_EQ(sim->results.patternWinner[0], (NeuronPosition { 1, 0 }));
    }
}

// The distance as the winner search defines it, written out plainly: values above the threshold
// left out, sums in double.
double PlainDistance(const Simulator& sim, int p, int x, int y)
{
    const SimulatorState& state = sim.state;
    double sum = 0.0;
    for (int c = 0; c < state.inputCols; ++c) {
        for (int r = 0; r < state.inputRows; ++r) {
            const float value = sim.patternSet.patterns[p][c][r];
            // A value equal to the threshold still counts as known. If all values are skipped the
            // sum stays 0, which makes the neuron a perfect match.
            if (value > state.missingAbove) {
                continue;
            }
            const double e = static_cast<double>(value) - sim.weightMap.weights[c][r][x][y];
            sum += state.distanceMeasure == kDistanceEuclidean ? e * e : std::fabs(e);
        }
    }
    return state.distanceMeasure == kDistanceEuclidean ? std::sqrt(sum) : sum;
}

// A 3 x 2 map of 2 x 2 components and five patterns; a value of 0.9 or less is known under the
// threshold 0.9, the larger ones are missing.
class RecallWithMissingValues : public DisplayTest
{
protected:
    void SetUp() override
    {
        SimulatorState& state = sim->state;
        test::SetShape(state, 3, 2, 2, 2);
        state.patternCount = 5;
        const float neurons[3][2][4] = {
            { { 0.1F, 0.1F, 0.1F, 0.1F }, { 0.9F, 0.9F, 0.9F, 0.9F } },
            { { 0.5F, 0.2F, 0.8F, 0.4F }, { 0.3F, 0.6F, 0.2F, 5.0F } },
            { { 0.7F, 0.7F, 0.1F, 0.3F }, { 0.2F, 0.5F, 0.3F, 0.9F } },
        };
        const float patterns[5][4] = {
            { 0.45F, 0.25F, 0.75F, 0.35F }, // nothing missing: near (1, 0)
            { 0.85F, 0.9F, 0.88F, 0.9F }, // nothing missing: near (0, 1)
            { 0.2F, 0.5F, 0.3F, 5.0F }, // (2, 1) without the last, (1, 1) with it
            { 9.0F, 0.7F, 0.1F, 9.0F }, // (2, 0) on the two known values
            { 2.0F, 2.0F, 2.0F, 2.0F }, // nothing known: 0 from every neuron
        };
        // The four listed values fill the 2 x 2 input column by column: i = 2 goes to column 1,
        // row 0.
        for (int i = 0; i < 4; ++i) {
            const int c = i / 2;
            const int r = i % 2;
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 2; ++y) {
                    sim->weightMap.weights[c][r][x][y] = neurons[x][y][i];
                }
            }
            for (int p = 0; p < 5; ++p) {
                sim->patternSet.patterns[p][c][r] = patterns[p][i];
            }
        }
    }
};

TEST_F(RecallWithMissingValues, ShadesAndLabelsAsTheWinnerSearchMeasures)
{
    struct Case
    {
        int pattern;
        float missingAbove;
        int measure;
        NeuronPosition winner;
    };
    // Pattern 2 shows what the threshold changes. With 5.0 counted, (1, 1) is at 0.3 and (2, 1) at
    // 4.1; with it left out, (2, 1) is at 0. Pattern 1 holds values equal to the threshold: (2, 0)
    // is at 1.73, level 1, but would be at 0.93, level 4, if they were dropped. Pattern 4 is at 0
    // from all six neurons, so scan order decides.
    const Case cases[] = {
        { 0, kNoMissingThreshold, kDistanceManhattan, { 1, 0 } },
        { 0, 0.9F, kDistanceEuclidean, { 1, 0 } },
        { 1, kNoMissingThreshold, kDistanceEuclidean, { 0, 1 } },
        { 1, 0.9F, kDistanceManhattan, { 0, 1 } },
        { 2, kNoMissingThreshold, kDistanceManhattan, { 1, 1 } },
        { 2, 0.9F, kDistanceManhattan, { 2, 1 } },
        { 3, 0.9F, kDistanceEuclidean, { 2, 0 } },
        { 4, 0.9F, kDistanceManhattan, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + " under " + std::to_string(c.missingAbove)
            + " measure " + std::to_string(c.measure));
        surface = {};
        sim->state.missingAbove = c.missingAbove;
        sim->state.distanceMeasure = c.measure;
        sim->state.currentPattern = c.pattern;
        EvaluateMap(*sim);
        // A copy, taken after the search and before the drawing, so that a change made by the
        // drawing would show.
        const auto table = sim->results.patternWinner;
        // Confirms the case's winner against the search itself, so that the label check below
        // compares the display with the search.
        ASSERT_EQ(table[static_cast<std::size_t>(c.pattern)], c.winner);

        sim->state.displayMode = kDisplayPatternRecall;
        DrawSelectedDisplay(*sim, surface, cursor);

        EXPECT_EQ(sim->results.patternWinner, table) << "the display leaves the table";
        const RecordedText* label = surface.Text(std::to_string(c.pattern + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, 10 + 40 * c.winner.x + 4);
        EXPECT_EQ(label->y, 40 + 40 * c.winner.y + 9);
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 2; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const double d = PlainDistance(*sim, c.pattern, x, y);
                // Written out here rather than taken from RecallLevel, so that a mistake there
                // cannot hide itself. The conversion comes before the clamp, which is fine only
                // because these distances are small and finite. Distance 0.2 gives 1.2, cut to 1,
                // so level 6.
                const int level = std::clamp(7 - static_cast<int>(std::trunc(d * 3.5 + 0.5)), 0, 7);
                const RecordedRect* square =
                    surface.Rect(10 + 40 * x, 36 + 40 * y, 10 + 40 * x + 40, 76 + 40 * y);
                ASSERT_NE(square, nullptr);
                EXPECT_EQ(square->brush, RecallShade(level, 0));
            }
        }
    }
}

} // namespace
} // namespace nalvor
