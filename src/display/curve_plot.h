// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"
#include "display/plot_surface.h"

#include <string>
#include <vector>

namespace nalvor {

// A plot of a learning curve in an area of a plot surface: both errors against the iteration,
// the quantization error on the left axis and the topographic error on the right one, a legend,
// and a dashed vertical line at every marked iteration. Sizes follow the font, so that the same
// plot reads well on the screen and on paper.
class CurvePlot
{
public:
    CurvePlot(const PlotRect& area, const std::vector<CurveRow>& rows, PlotSurface& surface);

    void Paint(const std::vector<int>& markedIterations) const;

    // The least height of an area in which the axis titles beside the plot are not cut.
    static double LeastHeight(PlotSurface& surface);

    // Where an iteration falls across the area.
    double XOf(double iteration) const;

private:
    double YOf(double value, double top) const;
    void PaintAxes() const;
    void PaintLine(double CurveRow::*field, double top) const;
    void PaintLegend(bool withMarkers) const;

    const std::vector<CurveRow>& m_rows;
    PlotSurface& m_surface;
    PlotRect m_area;
    PlotRect m_plot;
    double m_lineHeight = 0.0;
    double m_lastIteration = 1.0;
    double m_quantizationTop = 1.0;
    double m_topographicTop = 1.0;
};

// The last values of a curve in words, for the screen reader: the iteration, both errors,
// epsilon and delta.
std::string CurveSummary(const std::vector<CurveRow>& rows);

} // namespace nalvor
