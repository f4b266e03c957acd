// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/plot_surface.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace nalvor {

inline PlotRect PlotRectOf(const QRectF& rect)
{
    return { rect.left(), rect.top(), rect.width(), rect.height() };
}

// A plot surface on a QPainter, smoothed, in the painter's font; the painter is as it was once
// the surface is gone. Made from a font alone it only measures, for a plot whose places are
// asked for outside a paint.
class PainterPlotSurface final : public PlotSurface
{
public:
    explicit PainterPlotSurface(QPainter& painter);
    explicit PainterPlotSurface(const QFont& font);
    ~PainterPlotSurface() override;
    PainterPlotSurface(const PainterPlotSurface&) = delete;
    PainterPlotSurface& operator=(const PainterPlotSurface&) = delete;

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
    QPainter* m_painter = nullptr;
    QFont m_font;
};

} // namespace nalvor
