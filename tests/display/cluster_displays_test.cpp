// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/hit_map_display.h"
#include "display/u_matrix_display.h"
#include "display/view_paint.h"
#include "display_fixture.h"
#include "engine/u_matrix.h"
#include "simulator_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// A line of neurons holding 0, 1, 3 and 6 in their one component; patterns near 0, 0, 3 and 6.
class ClusterDisplays : public DisplayTest
{
protected:
    void SetUp() override
    {
        SimulatorState& state = sim->state;
        test::SetShape(state, 4, 1, 1, 1);
        state.patternCount = 4;
        state.missingAbove = kNoMissingThreshold;
        state.typeEnabled.fill(1);
        state.currentFile = "mapa.w";
        state.patternFile = "datos.in";
        state.inMemory.weightFile = "mapa.w";
        state.inMemory.patternFile = "datos.in";
        const float weights[] = { 0.0F, 1.0F, 3.0F, 6.0F };
        const float patterns[] = { 0.1F, -0.1F, 3.2F, 5.5F };
        for (int i = 0; i < 4; ++i) {
            // The neurons lie along x, the third index, so neuron i is drawn as the square in
            // column i.
            sim->weightMap.weights[0][0][i][0] = weights[i];
            sim->patternSet.patterns[i][0][0] = patterns[i];
        }
        // Asks for the results to be computed on the next paint; PaintDisplay sets it back to 0,
        // as the last test checks.
        state.recomputeOnPaint = 1;
    }

    // Takes the neuron's column, not a coordinate: column 2 is the square from 90 to 126. A
    // missing square ends this helper but not the test that called it.
    void ExpectSquare(int x, Rgb fill) const
    {
        SCOPED_TRACE(x);
        const RecordedRect* square = surface.Rect(10 + 40 * x, 40, 46 + 40 * x, 76);
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->brush, Brush::Solid(fill));
    }
};

TEST_F(ClusterDisplays, UMatrixGreysFromWhiteAtTheSmallestToBlackAtTheLargest)
{
    // U-values 1, 1.5, 2.5 and 3.
    DrawUMatrixDisplay(*sim, surface);
    ASSERT_NE(surface.Text("MATRIZ U: FICHERO mapa.w"), nullptr);
    EXPECT_EQ(surface.Text("MATRIZ U: FICHERO mapa.w")->font, 20);
    EXPECT_TRUE(surface.rects.front().SameCorners(7, 37, 170, 80));
    EXPECT_EQ(surface.rects.front().brush, Brush::Solid(kWhite));
    // Each U-value is the mean distance to the neighbours in the line: 1 for the first neuron, (1
    // + 2) / 2 = 1.5, (2 + 3) / 2 = 2.5, and 3 for the last.
    ExpectSquare(0, kWhite);
    ExpectSquare(1, { 191, 191, 191 }); // 255 - trunc(255 * 0.25 + 0.5)
    // (2.5 - 1) / (3 - 1) = 0.75 of the range, and 255 - trunc(255 * 0.75 + 0.5) = 255 - 191 = 64.
    ExpectSquare(2, { 64, 64, 64 });
    ExpectSquare(3, kBlack);

    const struct
    {
        const char* text;
        int y;
    } scale[] = { { "Máximo", 50 }, { "3.000", 68 }, { "Mínimo", 385 }, { "1.000", 403 } };
    for (const auto& [text, y] : scale) {
        SCOPED_TRACE(text);
        const RecordedText* line = surface.Text(text);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x, 570);
        EXPECT_EQ(line->y, y);
        EXPECT_EQ(line->font, 15);
    }
    ASSERT_NE(surface.Rect(570, 89, 610, 380), nullptr);
    EXPECT_EQ(surface.Rect(570, 89, 610, 380)->brush, Brush::Hollow());
    for (int k = 0; k < 8; ++k) {
        const RecordedRect* box = surface.Rect(573, 92 + 36 * k, 608, 125 + 36 * k);
        ASSERT_NE(box, nullptr);
        // Integer division: the steps are 0, 36, 72 and so on to 255. The scale runs from black at
        // the top, by the maximum, to white at the bottom, by the minimum.
        const int grey = 255 * k / 7;
        EXPECT_EQ(box->brush, Brush::Solid({ grey, grey, grey })) << k;
    }
}

TEST_F(ClusterDisplays, UMatrixGreyOfAFlatOrBrokenRange)
{
    // With equal ends the range has no width to divide by, so the answer is white.
    EXPECT_EQ(UMatrixGrey(2.0, { 2.0, 2.0 }), kWhite);
    // A value that is not a number also gives white; values outside the range take the colour of
    // the nearer end.
    EXPECT_EQ(UMatrixGrey(std::nan(""), { 0.0, 1.0 }), kWhite);
    EXPECT_EQ(UMatrixGrey(5.0, { 0.0, 1.0 }), kBlack);
    EXPECT_EQ(UMatrixGrey(-5.0, { 0.0, 1.0 }), kWhite);
}

TEST_F(ClusterDisplays, HitMapCountsInSquaresDarkerWithMoreHits)
{
    // Leaving out the fourth pattern, at 5.5, keeps the last neuron empty.
    sim->state.patternCount = 3; // patterns at 0.1, -0.1 and 3.2: hits 2, 0, 1, 0
    DrawHitMapDisplay(*sim, surface);
    ASSERT_NE(surface.Text("MAPA DE ACIERTOS: FICHERO datos.in"), nullptr);
    EXPECT_TRUE(surface.rects.front().SameCorners(7, 37, 170, 80));
    // The largest count takes the darkest red; the other counts are shaded between white and it.
    ExpectSquare(0, { 160, 0, 0 });
    ExpectSquare(1, kWhite);
    ExpectSquare(2, { 207, 127, 127 }); // halfway: 255 - trunc(95 * 0.5 + 0.5), 255 - 128
    ExpectSquare(3, kWhite);

    // The title, two counts and three legend lines: empty neurons get no "0".
    ASSERT_EQ(surface.texts.size(), 1U + 2U + 3U);
    const RecordedText* two = surface.Text("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, 18);
    EXPECT_EQ(two->y, 50);
    EXPECT_EQ(two->font, 15);
    // Neuron 2's square starts at 10 + 40 * 2 = 90, and a count is written 8 units in.
    EXPECT_EQ(surface.Text("1")->x, 98);
    EXPECT_EQ(surface.Text("0"), nullptr);
    ExpectLegendLines(
        { { 70, "PATRONES: 3" }, { 90, "NEURONAS VACÍAS: 2" }, { 110, "MÁXIMO POR NEURONA: 2" } });
}

TEST_F(ClusterDisplays, HitMapOnPaperAndOnALargeMap)
{
    // On paper the shade is a grey that reaches black at the largest count: 1 of 2 gives 255 -
    // trunc(255 * 0.5 + 0.5) = 127.
    EXPECT_EQ(HitShade(2, 2, 1), kBlack);
    EXPECT_EQ(HitShade(1, 2, 1), (Rgb { 127, 127, 127 }));
    EXPECT_EQ(HitShade(0, 2, 1), kWhite);
    // When no neuron has hits the largest count is 0, and the shade must be white without dividing
    // by it.
    EXPECT_EQ(HitShade(0, 0, 0), kWhite);

    sim->state.mapY = 11; // the small squares; patterns all on line y = 0
    DrawHitMapDisplay(*sim, surface);
    const RecordedText* count = surface.Text("2");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->x, 10 + 20 * 0 + 2);
    EXPECT_EQ(count->y, 40 + 4);
    EXPECT_EQ(count->font, 10);
    // The fourth square of the first line, at 10 + 20 * 3 = 70, and 18 units wide.
    EXPECT_NE(surface.Rect(70, 40, 88, 58), nullptr);
}

TEST_F(ClusterDisplays, PaperAndScreenDrawTheSameUMatrix)
{
    DrawUMatrixDisplay(*sim, surface);
    RecordingSurface paper;
    // Printing must not change the greys here, unlike the hit map, whose reds become greys on
    // paper.
    sim->state.printing = 1;
    DrawUMatrixDisplay(*sim, paper);
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(paper.rects.size(), surface.rects.size());
    for (std::size_t i = 0; i < paper.rects.size(); ++i) {
        EXPECT_EQ(paper.rects[i].brush, surface.rects[i].brush) << i;
    }
}

TEST_F(ClusterDisplays, TheViewDrawsBothByTheirModes)
{
    const struct
    {
        int mode;
        const char* title;
    } cases[] = { { kDisplayUMatrix, "MATRIZ U: FICHERO mapa.w" },
        { kDisplayHitMap, "MAPA DE ACIERTOS: FICHERO datos.in" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RecordingSurface view;
        RecordingCursor waiting;
        sim->state.displayMode = c.mode;
        // Set again for each case, because the paint before has cleared it.
        sim->state.recomputeOnPaint = 1;
        PaintDisplay(*sim, view, waiting);
        EXPECT_NE(view.Text(c.title), nullptr);
        EXPECT_EQ(sim->state.recomputeOnPaint, 0);
        // The cursor is new in each case, so 1 means that this paint put the arrow back exactly
        // once.
        EXPECT_EQ(waiting.arrowShown, 1);
    }
}

} // namespace
} // namespace nalvor
