// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/curve_painter.h"

#include "core/number_text.h"
#include "render/qt_string.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace nalvor {

namespace {

// Paints the training curves: the quantization error in blue against the left axis and the
// topographic error in red against the right one, over a shared iteration axis. The constructor
// fixes the plot rectangle and the ends of the axes from the font and the rows. XOf and YOf map
// values through them, and Paint uses both to place axes, markers and curves.
const QColor kQuantizationColour(0, 0, 192);
const QColor kTopographicColour(192, 0, 0);
const QColor kMarkerColour(112, 112, 112);
constexpr int kTicks = 5;

// A step of 1, 2 or 5 times a power of ten that cuts top into about kTicks parts.
double NiceStep(double top)
{
    // A top of 0.37 gives raw 0.074, magnitude 0.01 and normal 7.4, so the factor is 10 and the
    // step 0.1. top must be above zero, where the logarithm is finite.
    const double raw = top / kTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    const double factor = normal <= 1.0 ? 1.0 : normal <= 2.0 ? 2.0 : normal <= 5.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

// The smallest whole number of steps that reaches the largest value, at least one step.
double AxisTop(double largest, double least)
{
    const double top = std::max(largest, least);
    const double step = NiceStep(top);
    // For 0.37 the step is 0.1, and 3.7 steps round up to 4, so the axis ends at 0.4. The 1e-9
    // keeps a quotient that rounding left just over a whole number from gaining an extra step.
    return std::max(step, std::ceil(top / step - 1e-9) * step);
}

int DecimalsOf(double step)
{
    // A step of 0.05 has a logarithm of about -1.3, whose floor of -2 gives two decimals; a step
    // of 20 gives none. The 1e-9 guards powers of ten whose logarithm comes out a hair too low.
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

QString TickText(double value, double step)
{
    return ToQString(FixedText(value, DecimalsOf(step)));
}

double Largest(const std::vector<CurveRow>& rows, double CurveRow::*field)
{
    // Rows without a finite measure leave this at 0, and AxisTop then falls back on its least
    // value.
    double largest = 0.0;
    for (const CurveRow& row : rows) {
        if (std::isfinite(row.*field)) {
            largest = std::max(largest, row.*field);
        }
    }
    return largest;
}

} // namespace

CurvePlot::CurvePlot(const QRectF& area, const std::vector<CurveRow>& rows, const QFont& font)
    : m_rows(rows)
    , m_area(area)
{
    const QFontMetricsF metrics(font);
    m_lineHeight = metrics.height();
    const double numberWidth = metrics.horizontalAdvance(QStringLiteral("0.0000"));
    // The sides leave room for a number and the turned title, the top for the legend, the bottom
    // for the tick numbers and the axis title.
    m_plot = area.adjusted(numberWidth + 2.5 * m_lineHeight, 2.0 * m_lineHeight,
        -(numberWidth + 2.5 * m_lineHeight), -2.8 * m_lineHeight);
    if (!rows.empty()) {
        // At least 1, because XOf divides by it. The last row is taken to hold the largest
        // iteration, so the rows must come in rising order.
        m_lastIteration = std::max(1, rows.back().iteration);
    }
    // The least tops of 0.001 and 0.1 keep YOf from dividing by zero when every error is zero or
    // there are no rows.
    m_quantizationTop = AxisTop(Largest(rows, &CurveRow::quantizationError), 1e-3);
    m_topographicTop = AxisTop(Largest(rows, &CurveRow::topographicError), 0.1);
}

double CurvePlot::XOf(double iteration) const
{
    return m_plot.left() + m_plot.width() * iteration / m_lastIteration;
}

double CurvePlot::YOf(double value, double top) const
{
    // Device y grows downwards, so 0 lands on the bottom edge and top on the upper one.
    return m_plot.bottom() - m_plot.height() * value / top;
}

void CurvePlot::Paint(QPainter& painter, const std::vector<int>& markedIterations) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_area, Qt::white);
    // An area smaller than the margins leaves no plot; only the white ground is painted then.
    if (m_plot.width() <= 0.0 || m_plot.height() <= 0.0) {
        painter.restore();
        return;
    }
    PaintAxes(painter);
    QPen marker(kMarkerColour, m_lineHeight / 12.0, Qt::DashLine);
    painter.setPen(marker);
    for (const int iteration : markedIterations) {
        const double x = XOf(iteration);
        painter.drawLine(QPointF(x, m_plot.top()), QPointF(x, m_plot.bottom()));
    }
    if (m_rows.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(
            m_plot, Qt::AlignCenter, QStringLiteral("La curva aparece al entrenar un mapa"));
    } else {
        painter.setPen(QPen(kQuantizationColour, m_lineHeight / 8.0));
        PaintLine(painter, &CurveRow::quantizationError, m_quantizationTop);
        painter.setPen(QPen(kTopographicColour, m_lineHeight / 8.0));
        PaintLine(painter, &CurveRow::topographicError, m_topographicTop);
    }
    PaintLegend(painter, !markedIterations.empty());
    painter.restore();
}

void CurvePlot::PaintAxes(QPainter& painter) const
{
    const double tickLength = m_lineHeight / 3.0;
    painter.setPen(QPen(Qt::black, m_lineHeight / 16.0));
    painter.drawRect(m_plot);

    // For a last iteration of 1 NiceStep gives 0.2, which rounds to 0 and would keep the loop from
    // ever advancing; hence the minimum of 1.
    const double xStep = std::max(1.0, std::round(NiceStep(m_lastIteration)));
    for (double i = 0.0; i <= m_lastIteration + 1e-9; i += xStep) {
        const double x = XOf(i);
        painter.drawLine(QPointF(x, m_plot.bottom()), QPointF(x, m_plot.bottom() + tickLength));
        painter.drawText(QRectF(x - 3.0 * m_lineHeight, m_plot.bottom() + tickLength,
                             6.0 * m_lineHeight, m_lineHeight),
            Qt::AlignHCenter | Qt::AlignTop, TickText(i, 1.0));
    }
    painter.drawText(
        QRectF(m_plot.left(), m_plot.bottom() + 1.4 * m_lineHeight, m_plot.width(), m_lineHeight),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Iteración"));

    // What the left margin leaves once 1.6 line heights are set aside for the title. The right
    // margin is equally wide, so its numbers use the same room.
    const double numberRoom = m_plot.left() - m_area.left() - 1.6 * m_lineHeight;
    // A top that AxisTop rounded up to 0.4 still yields its step of 0.1, so the quotients below
    // are whole but for rounding, which lround removes.
    const double qStep = NiceStep(m_quantizationTop);
    const double tStep = NiceStep(m_topographicTop);
    for (int k = 0; k <= std::lround(m_quantizationTop / qStep); ++k) {
        const double y = YOf(k * qStep, m_quantizationTop);
        painter.setPen(kQuantizationColour);
        painter.drawLine(QPointF(m_plot.left() - tickLength, y), QPointF(m_plot.left(), y));
        painter.drawText(QRectF(m_plot.left() - tickLength - numberRoom, y - m_lineHeight / 2.0,
                             numberRoom - tickLength / 2.0, m_lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, TickText(k * qStep, qStep));
    }
    for (int k = 0; k <= std::lround(m_topographicTop / tStep); ++k) {
        const double y = YOf(k * tStep, m_topographicTop);
        painter.setPen(kTopographicColour);
        painter.drawLine(QPointF(m_plot.right(), y), QPointF(m_plot.right() + tickLength, y));
        painter.drawText(QRectF(m_plot.right() + 1.5 * tickLength, y - m_lineHeight / 2.0,
                             numberRoom, m_lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, TickText(k * tStep, tStep));
    }

    // The axis titles run upwards beside their numbers.
    const auto sideTitle = [&](double x, double angle, const QColor& colour, const QString& text) {
        painter.save();
        painter.setPen(colour);
        // With the origin at the title's centre, the box is laid out as if level, the plot's
        // height serving as its width.
        painter.translate(x, m_plot.center().y());
        painter.rotate(angle);
        painter.drawText(
            QRectF(-m_plot.height() / 2.0, -m_lineHeight / 2.0, m_plot.height(), m_lineHeight),
            Qt::AlignCenter, text);
        painter.restore();
    };
    sideTitle(m_area.left() + 0.7 * m_lineHeight, -90.0, kQuantizationColour,
        QStringLiteral("Error de cuantificación"));
    sideTitle(m_area.right() - 0.7 * m_lineHeight, 90.0, kTopographicColour,
        QStringLiteral("Error topográfico"));
}

// Rows without a measure break the line.
void CurvePlot::PaintLine(QPainter& painter, double CurveRow::*field, double top) const
{
    QPainterPath path;
    bool drawing = false;
    for (const CurveRow& row : m_rows) {
        const double value = row.*field;
        if (!std::isfinite(value)) {
            drawing = false;
            continue;
        }
        const QPointF point(XOf(row.iteration), YOf(value, top));
        if (drawing) {
            path.lineTo(point);
        } else {
            // The first finite value, and the first after a gap, starts a new piece of the same
            // path.
            path.moveTo(point);
            drawing = true;
        }
    }
    // A brush left on the painter would fill the area under the curve's path.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void CurvePlot::PaintLegend(QPainter& painter, bool withMarkers) const
{
    struct Entry
    {
        QString text;
        QPen pen;
    };
    // These pens repeat the colours, widths and dashes used in Paint; change both together, or the
    // samples no longer match the lines.
    std::vector<Entry> entries {
        { QStringLiteral("Error de cuantificación"),
            QPen(kQuantizationColour, m_lineHeight / 8.0) },
        { QStringLiteral("Error topográfico"), QPen(kTopographicColour, m_lineHeight / 8.0) },
    };
    if (withMarkers) {
        entries.push_back({ QStringLiteral("Cambio de parámetros"),
            QPen(kMarkerColour, m_lineHeight / 12.0, Qt::DashLine) });
    }
    const QFontMetricsF metrics(painter.font());
    const double sample = 2.0 * m_lineHeight;
    double x = m_plot.left();
    const double y = m_area.top() + 0.5 * m_lineHeight;
    for (const Entry& entry : entries) {
        painter.setPen(entry.pen);
        painter.drawLine(
            QPointF(x, y + m_lineHeight / 2.0), QPointF(x + sample, y + m_lineHeight / 2.0));
        painter.setPen(Qt::black);
        const double width = metrics.horizontalAdvance(entry.text);
        painter.drawText(
            QRectF(x + sample + 0.4 * m_lineHeight, y, width + m_lineHeight, m_lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        // Of the 1.6 line heights, 0.4 stand between sample and text, which leaves 1.2 before the
        // next entry.
        x += sample + width + 1.6 * m_lineHeight;
    }
}

} // namespace nalvor
