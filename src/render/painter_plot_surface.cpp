// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_plot_surface.h"

#include "render/qt_string.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace nalvor {

namespace {

// Carries out a plot's drawing calls on a QPainter, turning plain rectangles, colours and text
// places into Qt's types. A surface made from a font alone has no painter: its drawing calls do
// nothing, while line height and text width still come from the font. One made from a painter uses
// that painter until its destructor, so the painter must outlive it.
QRectF ToQRect(const PlotRect& rect) { return { rect.left, rect.top, rect.width, rect.height }; }

QColor ToQColor(Rgb colour) { return { colour.red, colour.green, colour.blue }; }

Qt::Alignment AlignmentOf(TextPlace place)
{
    switch (place) {
    case TextPlace::TopCentre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case TextPlace::Centre:
        return Qt::AlignCenter;
    case TextPlace::LeftMiddle:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TextPlace::RightMiddle:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    // A value that no case names is centred.
    return Qt::AlignCenter;
}

} // namespace

PainterPlotSurface::PainterPlotSurface(QPainter& painter)
    : m_painter(&painter)
    , m_font(painter.font())
{
    // Paired with the restore in the destructor, which undoes the pens, brushes and hints set in
    // between.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
}

PainterPlotSurface::PainterPlotSurface(const QFont& font)
    : m_font(font)
{
}

PainterPlotSurface::~PainterPlotSurface()
{
    if (m_painter != nullptr) {
        m_painter->restore();
    }
}

// Measures with the font copied at construction; a font set on the painter later would change the
// drawn text but not this height.
double PainterPlotSurface::LineHeight() { return QFontMetricsF(m_font).height(); }

double PainterPlotSurface::TextWidth(std::string_view utf8Text)
{
    return QFontMetricsF(m_font).horizontalAdvance(ToQString(utf8Text));
}

void PainterPlotSurface::Fill(const PlotRect& rect, Rgb colour)
{
    if (m_painter != nullptr) {
        m_painter->fillRect(ToQRect(rect), ToQColor(colour));
    }
}

void PainterPlotSurface::SetPen(Rgb colour, double width, bool dashed)
{
    if (m_painter != nullptr) {
        m_painter->setPen(QPen(ToQColor(colour), width, dashed ? Qt::DashLine : Qt::SolidLine));
    }
}

void PainterPlotSurface::DrawLine(PlotPoint from, PlotPoint to)
{
    if (m_painter != nullptr) {
        m_painter->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    }
}

void PainterPlotSurface::DrawOutline(const PlotRect& rect)
{
    if (m_painter != nullptr) {
        // A brush left on the painter would fill the rectangle over what is already drawn.
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRect(ToQRect(rect));
    }
}

// One path, as the pieces of one line.
void PainterPlotSurface::DrawPolylines(const std::vector<std::vector<PlotPoint>>& pieces)
{
    if (m_painter == nullptr) {
        return;
    }
    QPainterPath path;
    for (const std::vector<PlotPoint>& piece : pieces) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (i == 0) {
                // Starts a piece without joining it to the one before; an empty piece adds nothing
                // to the path.
                path.moveTo(piece[i].x, piece[i].y);
            } else {
                path.lineTo(piece[i].x, piece[i].y);
            }
        }
    }
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
}

void PainterPlotSurface::DrawText(const PlotRect& box, TextPlace place, std::string_view utf8Text)
{
    if (m_painter != nullptr) {
        m_painter->drawText(ToQRect(box), AlignmentOf(place), ToQString(utf8Text));
    }
}

void PainterPlotSurface::DrawTurnedText(
    PlotPoint about, double degrees, const PlotRect& box, std::string_view utf8Text)
{
    if (m_painter == nullptr) {
        return;
    }
    m_painter->save();
    // After the move and the turn, about is the origin, so box is given relative to it: one from
    // -50 to 50 stays centred on about at any angle.
    m_painter->translate(about.x, about.y);
    m_painter->rotate(degrees);
    m_painter->drawText(ToQRect(box), Qt::AlignCenter, ToQString(utf8Text));
    m_painter->restore();
}

} // namespace nalvor
