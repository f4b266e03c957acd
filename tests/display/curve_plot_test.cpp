// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/curve_plot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// Keeps what the plot draws: its lines with their pens, its line pieces and its texts.
class RecordingPlotSurface final : public PlotSurface
{
public:
    // Holds the pen as it was when the line was drawn, since colour and dashes are set in a
    // separate call beforehand.
    struct Line
    {
        Rgb colour;
        bool dashed = false;
        PlotPoint from;
        PlotPoint to;
    };

    double LineHeight() override { return 10.0; }
    // Counts bytes, not characters, so an accented letter in UTF-8 is 10 units wide. The expected
    // lengths below depend on it.
    double TextWidth(std::string_view text) override
    {
        return 5.0 * static_cast<double>(text.size());
    }
    void Fill(const PlotRect& /*rect*/, Rgb /*colour*/) override { }
    // The pen stays in force until the next call, as on a real drawing surface.
    void SetPen(Rgb colour, double /*width*/, bool dashed) override
    {
        m_colour = colour;
        m_dashed = dashed;
    }
    void DrawLine(PlotPoint from, PlotPoint to) override
    {
        lines.push_back({ m_colour, m_dashed, from, to });
    }
    void DrawOutline(const PlotRect& /*rect*/) override { }
    void DrawPolylines(const std::vector<std::vector<PlotPoint>>& drawn) override
    {
        // One entry per call, holding the pieces of one error's line: the quantization error's
        // first, then the topographic error's.
        pieces.push_back(drawn);
    }
    void DrawText(const PlotRect& /*box*/, TextPlace /*place*/, std::string_view text) override
    {
        texts.emplace_back(text);
    }
    // Turned texts are kept with the others as well, so Contains finds the axis titles too.
    void DrawTurnedText(PlotPoint /*about*/, double /*degrees*/, const PlotRect& box,
        std::string_view text) override
    {
        texts.emplace_back(text);
        turnedLengths.push_back(box.width);
    }

    std::vector<Line> lines;
    std::vector<std::vector<std::vector<PlotPoint>>> pieces;
    std::vector<std::string> texts;
    // The length of each turned text's box, along the text.
    std::vector<double> turnedLengths;

private:
    Rgb m_colour;
    bool m_dashed = false;
};

// Marks an error that was not measured. It equals nothing, itself included, so it cannot be found
// with ==.
constexpr double kNoMeasure = std::numeric_limits<double>::quiet_NaN();
constexpr PlotRect kArea { 0.0, 0.0, 600.0, 300.0 };

// Leaves epsilon and delta at their defaults, which the summary test sees as 0.0000.
CurveRow Row(int iteration, double quantization, double topographic)
{
    CurveRow row;
    row.iteration = iteration;
    row.quantizationError = quantization;
    row.topographicError = topographic;
    return row;
}

// Matches a whole text, not a part of one.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// "Error de cuantificación", 24 bytes at 5 units each, and the legend's 2 lines above the plot
// and 2.8 below it, of 10 units: 120 + 48.
TEST(CurvePlot, TheLeastHeightLeavesTheLongerAxisTitleItsLength)
{
    RecordingPlotSurface measure;
    EXPECT_DOUBLE_EQ(CurvePlot::LeastHeight(measure), 168.0);
    struct Case
    {
        double height;
        bool fits;
    };
    // The two sides of the limit: at 167 the title has 167 - 48 = 119 units, one short of its 120.
    for (const Case c : { Case { 168.0, true }, Case { 167.0, false } }) {
        SCOPED_TRACE(c.height);
        RecordingPlotSurface surface;
        // Without rows the axis titles are still drawn, which is enough to measure them.
        CurvePlot({ 0.0, 0.0, 600.0, c.height }, {}, surface).Paint({});
        ASSERT_EQ(surface.turnedLengths.size(), 2U);
        EXPECT_EQ(surface.turnedLengths.front() >= 120.0, c.fits);
        // The shorter title, 18 bytes with its accented letter, needs 90 units and fits at both
        // heights.
        EXPECT_GE(surface.turnedLengths.back(), 5.0 * 18) << "Error topográfico";
    }
}

TEST(CurvePlot, RowsWithoutAMeasureBreakEachErrorsLineIntoPieces)
{
    struct Case
    {
        const char* name;
        std::vector<CurveRow> rows;
        std::vector<std::size_t> quantizationPieces;
    };
    // The gap at row 2 leaves row 1 as a piece of a single point and rows 3 and 4 as a piece of
    // two. A gap at the start must not leave an empty piece.
    const std::vector<Case> cases {
        { "all measured", { Row(1, 0.5, 0.2), Row(2, 0.4, 0.1), Row(3, 0.3, 0.0) }, { 3 } },
        { "a gap",
            { Row(1, 0.5, 0.2), Row(2, kNoMeasure, kNoMeasure), Row(3, 0.3, 0.0),
                Row(4, 0.2, 0.0) },
            { 1, 2 } },
        { "gap first", { Row(1, kNoMeasure, kNoMeasure), Row(2, 0.4, 0.1) }, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlotSurface surface;
        CurvePlot(kArea, c.rows, surface).Paint({});
        ASSERT_EQ(surface.pieces.size(), 2U);
        std::vector<std::size_t> sizes;
        for (const auto& piece : surface.pieces.front()) {
            sizes.push_back(piece.size());
        }
        EXPECT_EQ(sizes, c.quantizationPieces);
        // A row here lacks both measures or neither, so the two lines break at the same places.
        EXPECT_EQ(surface.pieces[0].size(), surface.pieces[1].size());
    }
}

TEST(CurvePlot, TheLastIterationReachesTheRightEdgeAndALowerErrorDrawsLower)
{
    const std::vector<CurveRow> rows { Row(1, 0.8, 0.3), Row(10, 0.2, 0.1) };
    RecordingPlotSurface surface;
    const CurvePlot plot(kArea, rows, surface);
    plot.Paint({});
    const std::vector<PlotPoint>& line = surface.pieces.front().front();
    ASSERT_EQ(line.size(), 2U);
    EXPECT_DOUBLE_EQ(line[1].x, plot.XOf(10));
    // The axis starts at iteration 0, so the first row lies to the right of its left end.
    EXPECT_LT(plot.XOf(0), line[0].x);
    // y grows downwards, so the lower error has the larger y.
    EXPECT_GT(line[1].y, line[0].y);
    EXPECT_TRUE(Contains(surface.texts, "Iteración"));
    EXPECT_TRUE(Contains(surface.texts, "Error de cuantificación"));
    EXPECT_TRUE(Contains(surface.texts, "Error topográfico"));
    // With no marked iteration the legend has no entry for one.
    EXPECT_FALSE(Contains(surface.texts, "Cambio de parámetros"));
}

TEST(CurvePlot, AMarkedIterationIsADashedLineAcrossThePlotWithItsLegend)
{
    const std::vector<CurveRow> rows { Row(1, 0.8, 0.3), Row(20, 0.2, 0.1) };
    RecordingPlotSurface surface;
    const CurvePlot plot(kArea, rows, surface);
    // Iteration 12 has no row of its own: a mark is placed by its number on the axis, not by
    // looking up a row.
    plot.Paint({ 12 });
    std::vector<RecordingPlotSurface::Line> dashed;
    for (const auto& line : surface.lines) {
        if (line.dashed) {
            dashed.push_back(line);
        }
    }
    // The marker and the legend's sample.
    ASSERT_EQ(dashed.size(), 2U);
    // The marker is drawn before the legend's sample. Its ends share one x and run from top to
    // bottom.
    EXPECT_DOUBLE_EQ(dashed[0].from.x, plot.XOf(12));
    EXPECT_DOUBLE_EQ(dashed[0].to.x, plot.XOf(12));
    EXPECT_LT(dashed[0].from.y, dashed[0].to.y);
    EXPECT_TRUE(Contains(surface.texts, "Cambio de parámetros"));
}

TEST(CurvePlot, WithoutRowsItSaysWhenTheCurveAppears)
{
    RecordingPlotSurface surface;
    CurvePlot(kArea, {}, surface).Paint({});
    // With no rows the polylines are not drawn at all, not even as empty lists.
    EXPECT_TRUE(surface.pieces.empty());
    EXPECT_TRUE(Contains(surface.texts, "La curva aparece al entrenar un mapa"));
}

TEST(CurvePlot, TheSummaryReadsTheLastValues)
{
    // The summary rounds to four decimals, so 0.03124 reads 0.0312. The earlier row in the same
    // case must leave no trace in it.
    CurveRow last = Row(220, 0.03124, 0.05);
    last.epsilon = 0.01;
    last.delta = 1.5;
    const struct
    {
        const char* name;
        std::vector<CurveRow> rows;
        const char* summary;
    } cases[] = {
        { "no rows", {}, "La curva aparece al entrenar un mapa" },
        { "measured", { Row(1, 0.5, 0.2), last },
            "Iteración 220: error de cuantificación 0.0312, error topográfico 0.0500; epsilon "
            "0.0100, delta 1.5000" },
        { "not measured", { Row(3, kNoMeasure, kNoMeasure) },
            "Iteración 3: error de cuantificación sin medida, error topográfico sin medida; "
            "epsilon 0.0000, delta 0.0000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An unmeasured error is written as "sin medida", so that the text for a missing number
        // never reaches the reader.
        EXPECT_EQ(CurveSummary(c.rows), c.summary);
    }
}

} // namespace
} // namespace nalvor
