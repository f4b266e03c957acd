// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/curve_plot.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nalvor {

namespace {

// Draws two error curves over one iteration axis, each with its own vertical scale, and puts the
// last row into words. The constructor derives the plot rectangle, the last iteration and both
// axis tops from the font and the rows; XOf and YOf then turn data into positions. Paint goes from
// the background through axes, markers and curves to the legend, so later parts lie over earlier
// ones. The plot refers to the rows and the surface without copying them: both must outlive it,
// and the rows must not change after construction, since the scales are computed once.
constexpr Rgb kQuantizationColour { 0, 0, 192 };
constexpr Rgb kTopographicColour { 192, 0, 0 };
constexpr Rgb kMarkerColour { 112, 112, 112 };
constexpr Rgb kBlack { 0, 0, 0 };
constexpr Rgb kWhite { 255, 255, 255 };
constexpr int kTicks = 5;
// Lines of the font above the plot (the legend) and below it (the ticks and the title).
constexpr double kLinesAbove = 2.0;
// Tick marks and numbers take the first 1.33 lines below the plot, and the title runs from 1.4 to
// 2.4.
constexpr double kLinesBelow = 2.8;
constexpr std::string_view kQuantizationTitle = "Error de cuantificación";
constexpr std::string_view kTopographicTitle = "Error topográfico";

// A step of 1, 2 or 5 times a power of ten that cuts top into about kTicks parts.
double NiceStep(double top)
{
    // top must be above zero for the logarithm. The step is rounded up, so it never cuts top into
    // more than about kTicks parts. For 0.2, raw is 0.04 and normal 4, which gives 0.05; for 0.37,
    // normal is 7.4, past the last factor, which gives 0.1.
    const double raw = top / kTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    for (const double factor : { 1.0, 2.0, 5.0 }) {
        if (normal <= factor) {
            return factor * magnitude;
        }
    }
    return 10.0 * magnitude;
}

// The smallest whole number of steps that reaches the largest value, at least one step.
double AxisTop(double largest, double least)
{
    // A curve that is empty or zero throughout has a largest value of 0, which NiceStep cannot
    // take; least stands in for it.
    const double top = std::max(largest, least);
    const double step = NiceStep(top);
    // With a top of 0.37 and a step of 0.1, the axis ends at 0.4. The small subtraction keeps a
    // rounding error from adding a step when top already is a whole number of steps.
    return std::max(step, std::ceil(top / step - 1e-9) * step);
}

int DecimalsOf(double step)
{
    // A step of 0.05 has a logarithm of about -1.3, floored to -2, so two decimals; a step of 20
    // would give -1 and is held at 0. The small addition keeps 0.001 at three decimals if its
    // logarithm comes out just below -3.
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

std::string TickText(double value, double step) { return FixedText(value, DecimalsOf(step)); }

double Largest(const std::vector<CurveRow>& rows, double CurveRow::*field)
{
    double largest = 0.0;
    for (const CurveRow& row : rows) {
        // One infinite value would stretch the axis without end, so only finite ones count.
        if (std::isfinite(row.*field)) {
            largest = std::max(largest, row.*field);
        }
    }
    return largest;
}

constexpr std::string_view kNoCurveYet = "La curva aparece al entrenar un mapa";
constexpr int kSummaryDecimals = 4;

std::string MeasureText(double value)
{
    // NaN marks an error that was not measured in this row.
    return std::isnan(value) ? "sin medida" : FixedText(value, kSummaryDecimals);
}

} // namespace

std::string CurveSummary(const std::vector<CurveRow>& rows)
{
    if (rows.empty()) {
        return std::string(kNoCurveYet);
    }
    // Only the last row is read: an error missing there is reported as missing, even if an earlier
    // row has it.
    const CurveRow& last = rows.back();
    return "Iteración " + std::to_string(last.iteration) + ": error de cuantificación "
        + MeasureText(last.quantizationError) + ", error topográfico "
        + MeasureText(last.topographicError) + "; epsilon "
        + FixedText(last.epsilon, kSummaryDecimals) + ", delta "
        + FixedText(last.delta, kSummaryDecimals);
}

CurvePlot::CurvePlot(const PlotRect& area, const std::vector<CurveRow>& rows, PlotSurface& surface)
    : m_rows(rows)
    , m_surface(surface)
    , m_area(area)
{
    m_lineHeight = surface.LineHeight();
    const double numberWidth = surface.TextWidth("0.0000");
    // The room on each side of the plot: a tick number, the turned axis title and the gaps between
    // them.
    const double side = numberWidth + 2.5 * m_lineHeight;
    m_plot = { area.left + side, area.top + kLinesAbove * m_lineHeight, area.width - 2.0 * side,
        area.height - kLinesAbove * m_lineHeight - kLinesBelow * m_lineHeight };
    if (!rows.empty()) {
        // The rows must be in order of iteration, as the last one sets the end of the axis. At
        // least 1 keeps XOf from dividing by zero.
        m_lastIteration = std::max(1, rows.back().iteration);
    }
    // The second argument is the least top of each axis, so a curve of zeros is drawn against
    // 0.001 on the left and 0.1 on the right.
    m_quantizationTop = AxisTop(Largest(rows, &CurveRow::quantizationError), 1e-3);
    m_topographicTop = AxisTop(Largest(rows, &CurveRow::topographicError), 0.1);
}

double CurvePlot::LeastHeight(PlotSurface& surface)
{
    // Each axis title runs along the plot's height.
    const double longest =
        std::max(surface.TextWidth(kQuantizationTitle), surface.TextWidth(kTopographicTitle));
    // The constructor takes the same lines off the height, so at this height the plot is exactly
    // as high as the longer title is long.
    return longest + (kLinesAbove + kLinesBelow) * surface.LineHeight();
}

double CurvePlot::XOf(double iteration) const
{
    return m_plot.left + m_plot.width * iteration / m_lastIteration;
}

double CurvePlot::YOf(double value, double top) const
{
    // Positions grow downwards, so 0 lies on the bottom edge and top on the upper one.
    return m_plot.Bottom() - m_plot.height * value / top;
}

void CurvePlot::Paint(const std::vector<int>& markedIterations) const
{
    m_surface.Fill(m_area, kWhite);
    // An area smaller than its margins leaves no plot and stays an empty white field.
    if (m_plot.width <= 0.0 || m_plot.height <= 0.0) {
        return;
    }
    PaintAxes();
    m_surface.SetPen(kMarkerColour, m_lineHeight / 12.0, true);
    for (const int iteration : markedIterations) {
        const double x = XOf(iteration);
        m_surface.DrawLine({ x, m_plot.top }, { x, m_plot.Bottom() });
    }
    if (m_rows.empty()) {
        m_surface.SetPen(kBlack, 1.0, false);
        m_surface.DrawText(m_plot, TextPlace::Centre, kNoCurveYet);
    } else {
        m_surface.SetPen(kQuantizationColour, m_lineHeight / 8.0, false);
        PaintLine(&CurveRow::quantizationError, m_quantizationTop);
        m_surface.SetPen(kTopographicColour, m_lineHeight / 8.0, false);
        PaintLine(&CurveRow::topographicError, m_topographicTop);
    }
    PaintLegend(!markedIterations.empty());
}

void CurvePlot::PaintAxes() const
{
    const double tickLength = m_lineHeight / 3.0;
    m_surface.SetPen(kBlack, m_lineHeight / 16.0, false);
    m_surface.DrawOutline(m_plot);

    // Iterations are whole, but the step for a last iteration of 1 would be 0.2, which rounds to
    // 0; the lower bound of 1 also keeps the loop below from running forever.
    const double xStep = std::max(1.0, std::round(NiceStep(m_lastIteration)));
    // The step is a whole number, so each tick falls on an iteration exactly.
    for (int k = 0; k * xStep <= m_lastIteration + 1e-9; ++k) {
        const double i = k * xStep;
        const double x = XOf(i);
        m_surface.DrawLine({ x, m_plot.Bottom() }, { x, m_plot.Bottom() + tickLength });
        m_surface.DrawText({ x - 3.0 * m_lineHeight, m_plot.Bottom() + tickLength,
                               6.0 * m_lineHeight, m_lineHeight },
            TextPlace::TopCentre, TickText(i, 1.0));
    }
    m_surface.DrawText(
        { m_plot.left, m_plot.Bottom() + 1.4 * m_lineHeight, m_plot.width, m_lineHeight },
        TextPlace::TopCentre, "Iteración");

    // What the side margin leaves for numbers once 1.6 lines are set aside for the turned title.
    const double numberRoom = m_plot.left - m_area.left - 1.6 * m_lineHeight;
    const double qStep = NiceStep(m_quantizationTop);
    const double tStep = NiceStep(m_topographicTop);
    // The top is a whole number of steps, but the division can fall just short of it; rounding
    // keeps the last tick. A top of 0.4 with a step of 0.1 gives five ticks, 0 included.
    for (int k = 0; k <= std::lround(m_quantizationTop / qStep); ++k) {
        const double y = YOf(k * qStep, m_quantizationTop);
        m_surface.SetPen(kQuantizationColour, 1.0, false);
        m_surface.DrawLine({ m_plot.left - tickLength, y }, { m_plot.left, y });
        // The box ends one and a half tick lengths left of the plot, the same distance at which
        // the right-hand numbers begin.
        m_surface.DrawText({ m_plot.left - tickLength - numberRoom, y - m_lineHeight / 2.0,
                               numberRoom - tickLength / 2.0, m_lineHeight },
            TextPlace::RightMiddle, TickText(k * qStep, qStep));
    }
    for (int k = 0; k <= std::lround(m_topographicTop / tStep); ++k) {
        const double y = YOf(k * tStep, m_topographicTop);
        m_surface.SetPen(kTopographicColour, 1.0, false);
        m_surface.DrawLine({ m_plot.Right(), y }, { m_plot.Right() + tickLength, y });
        m_surface.DrawText(
            { m_plot.Right() + 1.5 * tickLength, y - m_lineHeight / 2.0, numberRoom, m_lineHeight },
            TextPlace::LeftMiddle, TickText(k * tStep, tStep));
    }

    // The axis titles run upwards beside their numbers.
    const auto sideTitle = [&](double x, double degrees, Rgb colour, std::string_view text) {
        m_surface.SetPen(colour, 1.0, false);
        // The box is given relative to the turning point and centred on it, so once turned it
        // spans the height of the plot.
        m_surface.DrawTurnedText({ x, m_plot.Centre().y }, degrees,
            { -m_plot.height / 2.0, -m_lineHeight / 2.0, m_plot.height, m_lineHeight }, text);
    };
    sideTitle(m_area.left + 0.7 * m_lineHeight, -90.0, kQuantizationColour, kQuantizationTitle);
    sideTitle(m_area.Right() - 0.7 * m_lineHeight, 90.0, kTopographicColour, kTopographicTitle);
}

// Rows without a measure break the line.
void CurvePlot::PaintLine(double CurveRow::*field, double top) const
{
    std::vector<std::vector<PlotPoint>> pieces;
    bool drawing = false;
    for (const CurveRow& row : m_rows) {
        const double value = row.*field;
        if (!std::isfinite(value)) {
            // The next finite value opens a new piece: 0.3, NaN, 0.2, 0.1 gives one piece of a
            // single point and one of two.
            drawing = false;
            continue;
        }
        if (!drawing) {
            pieces.emplace_back();
            drawing = true;
        }
        pieces.back().push_back({ XOf(row.iteration), YOf(value, top) });
    }
    m_surface.DrawPolylines(pieces);
}

void CurvePlot::PaintLegend(bool withMarkers) const
{
    struct Entry
    {
        std::string_view text;
        Rgb colour;
        double width;
        bool dashed;
    };
    std::vector<Entry> entries {
        { "Error de cuantificación", kQuantizationColour, m_lineHeight / 8.0, false },
        { "Error topográfico", kTopographicColour, m_lineHeight / 8.0, false },
    };
    if (withMarkers) {
        entries.push_back({ "Cambio de parámetros", kMarkerColour, m_lineHeight / 12.0, true });
    }
    const double sample = 2.0 * m_lineHeight;
    double x = m_plot.left;
    const double y = m_area.top + 0.5 * m_lineHeight;
    for (const Entry& entry : entries) {
        // Width and dashes repeat what Paint uses for the curves and markers, so each sample looks
        // like its line.
        m_surface.SetPen(entry.colour, entry.width, entry.dashed);
        m_surface.DrawLine({ x, y + m_lineHeight / 2.0 }, { x + sample, y + m_lineHeight / 2.0 });
        m_surface.SetPen(kBlack, 1.0, false);
        const double width = m_surface.TextWidth(entry.text);
        m_surface.DrawText(
            { x + sample + 0.4 * m_lineHeight, y, width + m_lineHeight, m_lineHeight },
            TextPlace::LeftMiddle, entry.text);
        // After the sample come a gap of 0.4 lines, the text and 1.2 lines before the next entry.
        // The text box is one line wider than its text and still ends 0.2 lines short of that
        // entry.
        x += sample + width + 1.6 * m_lineHeight;
    }
}

} // namespace nalvor
