// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_surface.h"

#include <string>
#include <utility>

namespace nalvor {

namespace {

// Carries the calls of a draw surface over to a JavaScript object, with coordinates still in the
// units the caller gave. Brush kinds and hatches travel as names, so the script does not depend on
// the numeric values of the enumerations. Font, colour and brush are not stored here, so they must
// be selected before the drawing that relies on them.
const char* KindName(Brush::Kind kind)
{
    switch (kind) {
    case Brush::Kind::Hollow:
        return "hollow";
    case Brush::Kind::Solid:
        return "solid";
    case Brush::Kind::Hatched:
        return "hatched";
    }
    return "solid";
}

const char* HatchName(HatchStyle hatch)
{
    switch (hatch) {
    case HatchStyle::Vertical:
        return "vertical";
    case HatchStyle::ForwardDiagonal:
        return "forward";
    case HatchStyle::BackwardDiagonal:
        return "backward";
    case HatchStyle::Cross:
        return "cross";
    case HatchStyle::DiagonalCross:
        return "diagonal-cross";
    }
    // Only a value outside the enumeration gets this far.
    return "vertical";
}

} // namespace

CanvasSurface::CanvasSurface(emscripten::val target)
    : m_target(std::move(target))
{
}

void CanvasSurface::SelectFont(int height) { m_target.call<void>("selectFont", height); }

void CanvasSurface::SetTextColour(Rgb colour)
{
    m_target.call<void>("setTextColour", colour.red, colour.green, colour.blue);
}

void CanvasSurface::DrawText(int x, int y, std::string_view utf8Text)
{
    m_target.call<void>("drawText", x, y, std::string(utf8Text));
}

int CanvasSurface::TextWidth(std::string_view utf8Text)
{
    // Waits for the script's answer, which comes back as a whole number.
    return m_target.call<int>("textWidth", std::string(utf8Text));
}

void CanvasSurface::DrawRectangle(int x1, int y1, int x2, int y2)
{
    m_target.call<void>("drawRectangle", x1, y1, x2, y2);
}

void CanvasSurface::SelectBrush(const Brush& brush)
{
    // The hatch name is sent for solid and hollow brushes as well, so the script gets the same
    // five arguments whatever the kind.
    m_target.call<void>("selectBrush", std::string(KindName(brush.kind)), brush.colour.red,
        brush.colour.green, brush.colour.blue, std::string(HatchName(brush.hatch)));
}

} // namespace nalvor
