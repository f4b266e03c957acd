// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/display_frame.h"

#include "core/pattern_types.h"
#include "core/simulator_state.h"
#include "display/map_description.h"

#include <string>

namespace nalvor {

namespace {

// Draws the pieces of a map view that do not depend on trained data: the frame, the empty neuron
// squares, the shade-scale boxes and the type legend. MapGrid::For chooses the cell size from the
// map's dimensions, and the frame and squares take their positions from that one grid, so they
// stay aligned.
constexpr int kLegendTop = 150;
constexpr int kLegendLineStep = 20;

std::string TypeLegendLine(int type) { return std::string("* TIPO ") + TypeLetter(type); }

} // namespace

MapGrid MapGrid::For(const SimulatorState& state)
{
    // Both sides must fit: 10 x 11 already gets small squares. Ten large columns end at 10 + 40 *
    // 10 = 410, short of the legend at 450.
    if (state.mapX <= 10 && state.mapY <= 10) {
        return { kLargeCell, kLargePitch };
    }
    return { kSmallCell, kSmallPitch };
}

void DrawMapFrame(const SimulatorState& state, const MapGrid& grid, DrawSurface& surface)
{
    // Left(mapX) is where one column past the last would start, so the frame clears the last
    // square: with 10 large columns it ends at 410, the square at 406.
    surface.DrawRectangle(7, 37, grid.Left(state.mapX), grid.Top(state.mapY));
}

void DrawEmptyMap(const SimulatorState& state, DrawSurface& surface)
{
    const MapGrid grid = MapGrid::For(state);
    DrawMapFrame(state, grid, surface);
    for (int x = 0; x < state.mapX; ++x) {
        for (int y = 0; y < state.mapY; ++y) {
            surface.DrawRectangle(
                grid.Left(x), grid.Top(y), grid.Left(x) + grid.cell, grid.Top(y) + grid.cell);
        }
    }
}

void DrawScaleBox(int k, DrawSurface& surface)
{
    surface.DrawRectangle(573, 92 + 36 * k, 608, 125 + 36 * k);
}

void DrawTypeLegend(const SimulatorState& state, DrawSurface& surface)
{
    for (int type = 0; type < kColouredTypes; ++type) {
        surface.SetTextColour(TypeColour(type, state.printing, state.typePalette));
        surface.DrawText(kLegendX, kLegendTop + kLegendLineStep * type, TypeLegendLine(type));
    }
    surface.SetTextColour(kBlack);
}

void AddTypeLegend(MapDescription& description)
{
    for (int type = 0; type < kColouredTypes; ++type) {
        description.lines.push_back(TypeLegendLine(type));
    }
}

} // namespace nalvor
