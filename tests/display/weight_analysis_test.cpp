// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/weight_analysis.h"
#include "display_fixture.h"
#include "simulator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace nalvor {
namespace {

// A 2 x 1 map of one component holding the given weights in its two neurons; the
// saturations at their defaults.
AnalysisScale ScaleOf(std::vector<float> weights)
{
    auto sim = std::make_unique<Simulator>();
    // The map is as wide as the list is long, so a weight's index is also its neuron's column.
    test::SetShape(sim->state, static_cast<int>(weights.size()), 1, 1, 1);
    for (std::size_t x = 0; x < weights.size(); ++x) {
        sim->weightMap.weights[0][0][x][0] = weights[x];
    }
    return AnalysisScale::For(sim->state, sim->weightMap);
}

TEST(AnalysisScale, LevelsWithinAndBeyondTheSaturations)
{
    // Each case pairs the weights that set the scale with further weights and the level, 0 to 8,
    // expected for each.
    struct Case
    {
        const char* name;
        std::vector<float> weights;
        std::vector<std::pair<double, int>> levels;
    };
    // Level 4 is the middle, with four steps on either side and fractions cut downward. Between
    // -0.4 and -0.2, the weight -0.33 lies 0.13 of 0.2 below the base: 4 - 4 * 0.65 = 1.4, so
    // level 1. Likewise -0.22 gives 3.6 and level 3. With weights of both signs the middle is
    // zero: 0.05 of 0.5 gives 4.4, so level 4.
    const Case cases[] = {
        { "-0.5 to 0.5", { -0.5F, 0.5F },
            { { 0.5, 8 }, { 0.25, 6 }, { 0.05, 4 }, { 0.0, 4 }, { -0.25, 2 }, { -0.5, 0 } } },
        { "-3 to 3, bounded at 1 and -1", { -3.0F, 3.0F },
            { { 3.0, 8 }, { 1.0, 8 }, { 0.5, 6 }, { -0.3, 2 }, { -1.0, 0 }, { -3.0, 0 } } },
        { "all positive 0.2 to 0.4", { 0.2F, 0.4F }, { { 0.2, 4 }, { 0.3, 6 }, { 0.4, 8 } } },
        { "all negative -0.4 to -0.2", { -0.4F, -0.2F },
            { { -0.4, 0 }, { -0.33, 1 }, { -0.22, 3 }, { -0.2, 4 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisScale scale = ScaleOf(c.weights);
        for (const auto& [weight, level] : c.levels) {
            SCOPED_TRACE(weight);
            // The cast gives the same float as the stored weight. The double 0.4 differs slightly
            // from 0.4F and might miss the end of the scale.
            EXPECT_EQ(scale.Level(static_cast<float>(weight)), level);
        }
    }
    // Weights beyond the saturations do not stretch the scale: its ends are 1 and -1, not 3 and
    // -3.
    const AnalysisScale bounded = ScaleOf({ -3.0F, 3.0F });
    EXPECT_EQ(bounded.positiveTop, 1.0);
    EXPECT_EQ(bounded.negativeBottom, -1.0);
    const AnalysisScale positive = ScaleOf({ 0.2F, 0.4F });
    // With positive weights only, the scale starts at the smallest of them, so the colours spread
    // over 0.2 to 0.4 and not from zero. The value is a widened float, hence the comparison with
    // 0.2F.
    EXPECT_EQ(positive.positiveBase, static_cast<double>(0.2F));
    EXPECT_EQ(positive.negativeBase, 0.0);
}

TEST(AnalysisScale, NotANumberIsTheLowestShadeAndNeverOutOfRange)
{
    const AnalysisScale scale = ScaleOf({ -0.5F, 0.5F });
    // Converting a NaN to an integer is undefined in C++, and the level selects a shade, so it
    // needs a definite answer within 0 to 8.
    EXPECT_EQ(scale.Level(std::nan("")), 0);
}

TEST(AnalysisLayout, RowsAndCellSizes)
{
    struct Case
    {
        int inputCols, inputRows, mapX, mapY, perRow, cellSize;
    };
    // Half of the components, rounded up, stand in one row: 5 give 3, 48 give 24. For two
    // components on a 10 x 10 map the cell is 450 / (1 * 10 * 1.5) = 30. With 48 it is 450 / (24 *
    // 10 * 1.5) = 1.25, cut to 1, and on 20 x 20 only 0.625, cut to 0. Without components perRow
    // is 0 and cannot serve as a divisor, so the size is 0 too.
    const Case cases[] = {
        { 2, 1, 10, 10, 1, 30 },
        { 12, 4, 10, 10, 24, 1 },
        { 12, 4, 20, 20, 24, 0 },
        { 2, 1, 2, 4, 1, 16 },
        { 2, 2, 1, 2, 2, 16 },
        { 1, 1, 1, 1, 1, 66 },
        { 5, 1, 4, 3, 3, 37 },
        { 0, 0, 10, 10, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.inputCols << "x" << c.inputRows << " on " << c.mapX << "x" << c.mapY);
        SimulatorState state;
        test::SetShape(state, c.mapX, c.mapY, c.inputCols, c.inputRows);
        const AnalysisLayout layout = AnalysisLayout::For(state);
        EXPECT_EQ(layout.perRow, c.perRow);
        EXPECT_EQ(layout.cellSize, c.cellSize);
    }
}

class WeightAnalysis : public DisplayTest
{
protected:
    // Three components (cols 3, rows 1) on a 3 x 1 map: two maps in the first row, one
    // in the second; 450 / (2 * 3 * 1.5) = 50 units a cell.
    void SetUp() override
    {
        SimulatorState& state = sim->state;
        test::SetShape(state, 3, 1, 3, 1);
        state.currentFile = "dat/mapa.w";
        // One value per component. Neuron (2, 0) is not set and keeps zero, which is level 4 in
        // all three maps; the extremes -0.5 and 0.5 make the scale symmetric.
        test::SetNeuron(*sim, 0, 0, { -0.5F, 0.0F, -0.25F });
        test::SetNeuron(*sim, 1, 0, { 0.5F, 0.25F, 0.0F });
    }

    void Draw() { DrawWeightAnalysis(*sim, surface); }
};

TEST_F(WeightAnalysis, SmallMapsInTwoRowsWithLabels)
{
    sim->state.recomputeOnPaint = 1;
    Draw();

    struct Square
    {
        int left, top, level;
    };
    // In drawing order, three neurons for each component. All maps share one scale: w2 reaches
    // only 0.25 and so level 6, not 8. The second map starts 200 to the right of the first, the
    // second row 210 below it.
    const Square squares[] = {
        { 10, 40, 0 },
        { 60, 40, 8 },
        { 110, 40, 4 },
        { 210, 40, 4 },
        { 260, 40, 6 },
        { 310, 40, 4 },
        { 10, 250, 2 },
        { 60, 250, 4 },
        { 110, 250, 4 },
    };
    // Stops here if squares are missing, since the loop indexes the first nine.
    ASSERT_GE(surface.rects.size(), 9U);
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Square& s = squares[i];
        // A square is 52 wide and high for a cell of 50: it starts 2 higher and ends 2 further
        // right, so neighbours overlap.
        EXPECT_TRUE(surface.rects[i].SameCorners(s.left, s.top - 2, s.left + 52, s.top + 50));
        EXPECT_EQ(surface.rects[i].brush, AnalysisShade(s.level, 0));
    }
    // A label stands 3 left of its map and 5 below it: 10 - 3 = 7 and 40 + 50 + 5 = 95.
    const std::tuple<const char*, int, int> labels[] = { { "w1", 7, 95 }, { "w2", 207, 95 },
        { "w3", 7, 305 } };
    for (const auto& [text, x, y] : labels) {
        SCOPED_TRACE(text);
        const RecordedText* label = surface.Text(text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, x);
        EXPECT_EQ(label->y, y);
        EXPECT_EQ(label->font, 18);
        EXPECT_EQ(label->colour, kBlack);
    }
    const RecordedText* title = surface.Text("ANALISIS DE PESOS: FICHERO dat/mapa.w");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 20);
}

TEST_F(WeightAnalysis, ScaleFromNegativeUpToPositive)
{
    Draw();
    const RecordedRect* outline = surface.Rect(570, 89, 610, 417);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->brush, Brush::Hollow());
    const std::tuple<const char*, int, int> texts[] = { { "POSITIVO", 560, 70 },
        { "CERO", 520, 248 }, { "NEGATIVO", 560, 425 } };
    for (const auto& [text, x, y] : texts) {
        SCOPED_TRACE(text);
        ASSERT_NE(surface.Text(text), nullptr);
        EXPECT_EQ(surface.Text(text)->x, x);
        EXPECT_EQ(surface.Text(text)->y, y);
    }
    // Nine map squares, the outline, then nine boxes of the scale; the boxes therefore start at
    // index 10.
    ASSERT_EQ(surface.rects.size(), 9U + 1U + 9U);
    for (int i = 0; i < kAnalysisLevels; ++i) {
        SCOPED_TRACE(i);
        // The boxes are recorded from level 0 up but stacked from the bottom: level 0 has k = 8
        // and its top at 92 + 288 = 380, level 8 has k = 0 and its top at 92.
        const int k = kAnalysisLevels - 1 - i;
        const RecordedRect& box = surface.rects[10 + static_cast<std::size_t>(i)];
        EXPECT_TRUE(box.SameCorners(573, 92 + 36 * k, 608, 125 + 36 * k));
        EXPECT_EQ(box.brush, AnalysisShade(i, 0));
    }
}

TEST(AnalysisShade, ScreenSolidsAndPrintForms)
{
    constexpr Rgb kPrintBlue { 72, 72, 255 };
    // The position in each array is the level, so a change of kAnalysisLevels needs both arrays
    // changed with it.
    const Brush screen[] = { Brush::Solid({ 0, 0, 255 }), Brush::Solid({ 72, 72, 255 }),
        Brush::Solid({ 144, 144, 255 }), Brush::Solid({ 230, 230, 255 }),
        Brush::Solid({ 255, 255, 255 }), Brush::Solid({ 255, 230, 230 }),
        Brush::Solid({ 255, 144, 144 }), Brush::Solid({ 255, 72, 72 }),
        Brush::Solid({ 255, 0, 0 }) };
    // On paper levels 1 to 3 share one colour and differ only in their hatching, while the reds
    // move down a step so that level 8 can be black.
    const Brush print[] = { Brush::Hatched({ 0, 0, 255 }, HatchStyle::DiagonalCross),
        Brush::Hatched(kPrintBlue, HatchStyle::Cross),
        Brush::Hatched(kPrintBlue, HatchStyle::BackwardDiagonal),
        Brush::Hatched(kPrintBlue, HatchStyle::ForwardDiagonal), Brush::Solid({ 255, 255, 255 }),
        Brush::Solid({ 255, 200, 200 }), Brush::Solid({ 255, 108, 108 }),
        Brush::Solid({ 255, 0, 0 }), Brush::Solid(kBlack) };
    for (int level = 0; level < kAnalysisLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(AnalysisShade(level, 0), screen[level]);
        EXPECT_EQ(AnalysisShade(level, 1), print[level]);
    }
}

TEST_F(WeightAnalysis, TwoComponentsStackTheSecondMapOverTheFirst)
{
    SimulatorState& state = sim->state;
    // Replaces the shape from SetUp: cells of 30 make each map 300 high.
    test::SetShape(state, 10, 10, 1, 2);
    Draw();
    ASSERT_NE(surface.Text("w1"), nullptr);
    ASSERT_NE(surface.Text("w2"), nullptr);
    EXPECT_EQ(surface.Text("w1")->x, 7);
    EXPECT_EQ(surface.Text("w1")->y, 40 + 300 + 5);
    EXPECT_EQ(surface.Text("w2")->x, 7);
    // The second row starts at 250 whatever the map's height, while the first map reaches down to
    // 340.
    EXPECT_EQ(surface.Text("w2")->y, 250 + 300 + 5);
    // The first map takes rectangles 0 to 99, so number 100 is the second map's first square,
    // drawn later and therefore on top.
    EXPECT_TRUE(surface.rects[100].SameCorners(10, 248, 42, 280));
}

} // namespace
} // namespace nalvor
