// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

#include <string_view>
#include <vector>

namespace nalvor {

struct PlotPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct PlotRect
{
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    PlotPoint Centre() const { return { left + width / 2.0, top + height / 2.0 }; }
};

// Where a text stands in its box.
enum class TextPlace
{
    TopCentre,
    Centre,
    LeftMiddle,
    RightMiddle,
};

// What a plot draws with: lines of any width in device units, smoothed, in one font. The pen's
// colour is also the text's.
class PlotSurface
{
public:
    virtual ~PlotSurface() = default;

    // The font's line height and a text's advance.
    virtual double LineHeight() = 0;
    virtual double TextWidth(std::string_view utf8Text) = 0;

    virtual void Fill(const PlotRect& rect, Rgb colour) = 0;
    virtual void SetPen(Rgb colour, double width, bool dashed) = 0;
    virtual void DrawLine(PlotPoint from, PlotPoint to) = 0;
    // The rectangle's outline, not filled.
    virtual void DrawOutline(const PlotRect& rect) = 0;
    // Each piece a line through its points, none filled.
    virtual void DrawPolylines(const std::vector<std::vector<PlotPoint>>& pieces) = 0;
    virtual void DrawText(const PlotRect& box, TextPlace place, std::string_view utf8Text) = 0;
    // The text in its box, the box turned by degrees (clockwise) about the point.
    virtual void DrawTurnedText(
        PlotPoint about, double degrees, const PlotRect& box, std::string_view utf8Text) = 0;
};

} // namespace nalvor
