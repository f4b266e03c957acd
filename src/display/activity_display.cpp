// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/activity_display.h"

#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "engine/map_extent.h"

#include <string>

namespace nalvor {

namespace {

constexpr int kTextFont = 15;
constexpr int kTitleFont = 20;
constexpr Rgb kMagenta { 255, 0, 255 };

struct LabelGeometry
{
    int font;
    int firstDx;
    int firstDy;
    int secondDx;
    int secondDy;
};

LabelGeometry LabelGeometryFor(const MapGrid& grid)
{
    if (grid.IsLarge()) {
        return { 15, 8, 2, 8 + 36 / 3, static_cast<int>(36 / 1.7) };
    }
    return { 10, 1, 2, 1 + 18 / 3, 18 / 2 };
}

// Stale or missing results hold no pattern of the set.
bool IsPattern(int k) { return k >= 0 && k < kMaxPatterns; }

// The label of pattern k at dx, dy in the square at left, top; its room reaches the square's
// edge but for one unit.
void DrawLabel(const Simulator& sim, int k, int left, int top, int dx, int dy, const MapGrid& grid,
    DrawSurface& surface)
{
    if (!IsPattern(k)) {
        return;
    }
    const int type = sim.patternSet.patternTypes[static_cast<std::size_t>(k)];
    surface.SetTextColour(ActivityLabelColour(sim.state, type));
    if (TypeEnabled(sim.state, type)) {
        surface.DrawLabel(left + dx, top + dy, std::to_string(k + 1), grid.cell - dx - 1);
    }
}

void DrawLabelledMap(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const MapGrid grid = MapGrid::For(state);
    const LabelGeometry labels = LabelGeometryFor(grid);
    surface.SelectFont(labels.font);
    DrawMapFrame(state, grid, surface);
    const MapExtent extent = ActiveExtent(state);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const int left = grid.Left(x);
            const int top = grid.Top(y);
            surface.DrawRectangle(left, top, left + grid.cell, top + grid.cell);
            const auto ix = static_cast<std::size_t>(x);
            const auto iy = static_cast<std::size_t>(y);
            DrawLabel(sim, sim.results.closestPattern[ix][iy], left, top, labels.firstDx,
                labels.firstDy, grid, surface);
            DrawLabel(sim, sim.results.secondPattern[ix][iy], left, top, labels.secondDx,
                labels.secondDy, grid, surface);
        }
    }
}

} // namespace

Rgb ActivityLabelColour(const SimulatorState& state, int type)
{
    if (state.lastPatternType >= kColouredTypes || state.printing != 0) {
        return kBlack;
    }
    return type >= 6 ? kMagenta : TypeColour(type, state.printing);
}

void DrawActivityDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    surface.SelectFont(kTitleFont);
    surface.SetTextColour(kBlack);
    DrawTitle(surface, ActivityTitle(state));

    DrawLabelledMap(sim, surface);

    surface.SelectFont(kTextFont);
    surface.SetTextColour(kBlack);
    surface.DrawText(
        kLegendX, 70, "DISTANCIA MAXIMA =" + FormatFixed(sim.results.maxDistance, 8, 3));
    surface.DrawText(
        kLegendX, 90, "DISTANCIA MINIMA =" + FormatFixed(sim.results.minDistance, 8, 3));
    surface.DrawText(kLegendX, 110, "DISCRIMINACION " + FormatFixed(state.discrimination, 6, 3));
    if (state.lastPatternType < kColouredTypes) {
        DrawTypeLegend(state, surface);
    }
}

} // namespace nalvor
