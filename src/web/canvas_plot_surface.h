// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/plot_surface.h"

#include <emscripten/val.h>

namespace nalvor {

// The plot surface of the page: every call goes to the JavaScript object that draws on a
// canvas (web/canvas-plot.js).
class CanvasPlotSurface final : public PlotSurface
{
public:
    explicit CanvasPlotSurface(emscripten::val target);

    double LineHeight() override;
    double TextWidth(std::string_view utf8Text) override;
    void Fill(const PlotRect& rect, Rgb colour) override;
    void SetPen(Rgb colour, double width, bool dashed) override;
    void DrawLine(PlotPoint from, PlotPoint to) override;
    void DrawOutline(const PlotRect& rect) override;
    void DrawPolylines(const std::vector<std::vector<PlotPoint>>& pieces) override;
    void DrawText(const PlotRect& box, TextPlace place, std::string_view utf8Text) override;
    void DrawTurnedText(
        PlotPoint about, double degrees, const PlotRect& box, std::string_view utf8Text) override;

private:
    emscripten::val m_target;
};

} // namespace nalvor
