// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/u_matrix_display.h"

#include "core/number_text.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/map_description.h"
#include "engine/u_matrix.h"

#include <algorithm>
#include <cmath>

namespace nalvor {

namespace {

// Paints each neuron's U-value as a grey square beside a scale of eight greys, or writes the
// values into a MapDescription. Each entry point computes the U-matrix first and then takes the
// range from that same table, so the greys, the scale's end values and the text rest on the same
// figures. Nothing is kept between calls, so each one computes the table again.
constexpr int kTextFont = 15;
constexpr int kTitleFont = 20;
constexpr int kScaleBoxes = 8;
constexpr int kDecimals = 3;

Rgb Grey(int level) { return { level, level, level }; }

void DrawScale(const ValueRange& range, DrawSurface& surface)
{
    surface.SelectBrush(Brush::Hollow());
    surface.DrawRectangle(570, 89, 610, 380);
    surface.DrawText(570, 50, "Máximo");
    surface.DrawText(570, 68, FormatFixed(range.high, 0, kDecimals));
    surface.DrawText(570, 385, "Mínimo");
    surface.DrawText(570, 403, FormatFixed(range.low, 0, kDecimals));
    for (int k = 0; k < kScaleBoxes; ++k) {
        // Multiplying before dividing keeps the integer steps even: box 0 is 0 (black), box 1 is
        // 36, box 3 is 109 and box 7 is 255 (white). Dividing first would make all but the last
        // box black.
        surface.SelectBrush(Brush::Solid(Grey(255 * k / (kScaleBoxes - 1))));
        DrawScaleBox(k, surface);
    }
}

} // namespace

// Maps u linearly and rounds to a whole grey. In a range from 1 to 3, a u of 1.5 has darkness
// 0.25, which rounds to 64 and gives grey 191. Values beyond the range take its end colours.
Rgb UMatrixGrey(double u, const ValueRange& range)
{
    const double width = range.high - range.low;
    // Negated so that a NaN width is caught along with zero and negative ones, before the
    // division.
    if (!(width > 0.0)) {
        return kWhite;
    }
    const double darkness = std::clamp((u - range.low) / width, 0.0, 1.0);
    // A value that is no number has no place on the scale: white, as for the lowest.
    const double shade = std::isnan(darkness) ? 0.0 : darkness;
    return Grey(255 - static_cast<int>(std::trunc(255.0 * shade + 0.5)));
}

void DrawUMatrixDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const NeuronValueTable values = ComputeUMatrix(sim);
    const ValueRange range = UMatrixRange(sim, values);
    surface.SetTextColour(kBlack);
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, UMatrixTitle(state));

    const MapGrid grid = MapGrid::For(state);
    surface.SelectBrush(Brush::Solid(kWhite));
    DrawMapFrame(state, grid, surface);
    for (int x = 0; x < state.mapX; ++x) {
        for (int y = 0; y < state.mapY; ++y) {
            surface.SelectBrush(Brush::Solid(UMatrixGrey(values[x][y], range)));
            surface.DrawRectangle(
                grid.Left(x), grid.Top(y), grid.Left(x) + grid.cell, grid.Top(y) + grid.cell);
        }
    }
    surface.SelectFont(kTextFont);
    DrawScale(range, surface);
}

void DescribeUMatrixDisplay(const Simulator& sim, MapDescription& description)
{
    const NeuronValueTable values = ComputeUMatrix(sim);
    const ValueRange range = UMatrixRange(sim, values);
    // Assigned, not appended: lines already in the description are replaced, so anything to be
    // kept must be added afterwards.
    description.lines = { "Máximo " + FormatFixed(range.high, 0, kDecimals),
        "Mínimo " + FormatFixed(range.low, 0, kDecimals) };
    description.valueName = "valor U";
    for (NeuronEntry& entry : description.neurons) {
        entry.value = FormatFixed(values[entry.neuron.x][entry.neuron.y], 0, kDecimals);
    }
}

} // namespace nalvor
