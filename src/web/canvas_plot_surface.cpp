// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_plot_surface.h"

#include <string>
#include <utility>

namespace nalvor {

using emscripten::val;

namespace {

// Passes the calls of a plot surface on to a JavaScript object, which does the measuring and
// drawing. Rectangles, points and colours are taken apart into plain numbers, and texts are copied
// into strings, so the object needs to know no C++ type. The target is the only member, and the
// pen is not remembered here: SetPen must reach the object before the lines it is meant for.
const char* PlaceName(TextPlace place)
{
    switch (place) {
    case TextPlace::TopCentre:
        return "top-centre";
    case TextPlace::Centre:
        return "centre";
    case TextPlace::LeftMiddle:
        return "left-middle";
    case TextPlace::RightMiddle:
        return "right-middle";
    }
    // Reached only by a value outside the enumeration, which is then placed as centred.
    return "centre";
}

} // namespace

CanvasPlotSurface::CanvasPlotSurface(val target)
    : m_target(std::move(target))
{
}

double CanvasPlotSurface::LineHeight() { return m_target.call<double>("lineHeight"); }

double CanvasPlotSurface::TextWidth(std::string_view utf8Text)
{
    // Embind turns a std::string into a JavaScript string, so the view is copied into one first.
    return m_target.call<double>("textWidth", std::string(utf8Text));
}

void CanvasPlotSurface::Fill(const PlotRect& rect, Rgb colour)
{
    m_target.call<void>("fill", rect.left, rect.top, rect.width, rect.height, colour.red,
        colour.green, colour.blue);
}

void CanvasPlotSurface::SetPen(Rgb colour, double width, bool dashed)
{
    m_target.call<void>("setPen", colour.red, colour.green, colour.blue, width, dashed);
}

void CanvasPlotSurface::DrawLine(PlotPoint from, PlotPoint to)
{
    m_target.call<void>("drawLine", from.x, from.y, to.x, to.y);
}

void CanvasPlotSurface::DrawOutline(const PlotRect& rect)
{
    m_target.call<void>("drawOutline", rect.left, rect.top, rect.width, rect.height);
}

// Each piece as a flat array x0, y0, x1, y1, …
void CanvasPlotSurface::DrawPolylines(const std::vector<std::vector<PlotPoint>>& pieces)
{
    // Pieces (1,2), (3,4) and (5,6) become [[1,2,3,4],[5,6]]. The inner arrays keep the pieces
    // apart, so that no line has to join the end of one to the start of the next; an empty piece
    // still gives an empty array.
    val all = val::array();
    for (const std::vector<PlotPoint>& piece : pieces) {
        val points = val::array();
        for (const PlotPoint& point : piece) {
            points.call<void>("push", point.x);
            points.call<void>("push", point.y);
        }
        all.call<void>("push", points);
    }
    m_target.call<void>("drawPolylines", all);
}

void CanvasPlotSurface::DrawText(const PlotRect& box, TextPlace place, std::string_view utf8Text)
{
    m_target.call<void>("drawText", box.left, box.top, box.width, box.height,
        std::string(PlaceName(place)), std::string(utf8Text));
}

void CanvasPlotSurface::DrawTurnedText(
    PlotPoint about, double degrees, const PlotRect& box, std::string_view utf8Text)
{
    // The point and the angle go before the box, in the order of this method's own parameters.
    m_target.call<void>("drawTurnedText", about.x, about.y, degrees, box.left, box.top, box.width,
        box.height, std::string(utf8Text));
}

} // namespace nalvor
