// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/activity_display.h"

#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/map_description.h"
#include "engine/map_extent.h"

#include <algorithm>
#include <array>
#include <string>

namespace nalvor {

namespace {

// Draws the maximum-activity map as a grid of squares with up to two pattern labels each, and puts
// the same content into a MapDescription as text. Both ways take their range lines from RangeLines
// and their patterns from PatternsOn, and both leave out patterns of disabled types, so the
// picture and the description agree. Font and colour are state of the surface that each part
// changes, so each part selects its own before it draws.
constexpr int kTextFont = 15;
constexpr int kTitleFont = 20;

// The font of both labels and their offsets from the left top corner of the square.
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
        // This puts the first label at 8, 2 and the second at 20, 21, below and to the right of
        // it. The small grid gives 1, 2 and 7, 9 in the same way. The cast is needed because
        // braces refuse to narrow a double to an int.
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
        // With a cell of 36 and dx at 20, for example, the label gets 15 units of room.
        surface.DrawLabel(
            left + dx, top + dy, ActivityLabel(sim.state, k, type), grid.cell - dx - 1);
    }
}

std::array<std::string, 3> RangeLines(const Simulator& sim)
{
    return { "DISTANCIA MAXIMA =" + FormatFixed(sim.results.maxDistance, 8, 3),
        "DISTANCIA MINIMA =" + FormatFixed(sim.results.minDistance, 8, 3),
        "DISCRIMINACION " + FormatFixed(sim.state.discrimination, 6, 3) };
}

// The patterns whose labels stand on a neuron: its nearest, then the one it cannot tell apart.
std::array<int, 2> PatternsOn(const Simulator& sim, int x, int y)
{
    const auto ix = static_cast<std::size_t>(x);
    const auto iy = static_cast<std::size_t>(y);
    return { sim.results.closestPattern[ix][iy], sim.results.secondPattern[ix][iy] };
}

// The same two tests that DrawLabel makes before it draws. The range test comes first because it
// guards the index.
bool LabelShown(const Simulator& sim, int k)
{
    return IsPattern(k)
        && TypeEnabled(sim.state, sim.patternSet.patternTypes[static_cast<std::size_t>(k)]);
}

void DrawLabelledMap(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const MapGrid grid = MapGrid::For(state);
    const LabelGeometry labels = LabelGeometryFor(grid);
    // One font serves all squares, so it is selected once; the colour depends on the pattern and
    // is set for each label.
    surface.SelectFont(labels.font);
    DrawMapFrame(state, grid, surface);
    const MapExtent extent = ActiveExtent(state);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const int left = grid.Left(x);
            const int top = grid.Top(y);
            surface.DrawRectangle(left, top, left + grid.cell, top + grid.cell);
            const auto [first, second] = PatternsOn(sim, x, y);
            DrawLabel(sim, first, left, top, labels.firstDx, labels.firstDy, grid, surface);
            DrawLabel(sim, second, left, top, labels.secondDx, labels.secondDy, grid, surface);
        }
    }
}

} // namespace

Rgb ActivityLabelColour(const SimulatorState& state, int type)
{
    // Black is used for the whole set as soon as its last type has no colour of its own, the same
    // condition that leaves out the type legend.
    if (state.lastPatternType >= kColouredTypes || state.printing != 0) {
        return kBlack;
    }
    // Every code from G on takes G's colour.
    return TypeColour(std::min(type, kColouredTypes - 1), state.printing, state.typePalette);
}

std::string ActivityLabel(const SimulatorState& state, int k, int type)
{
    // Patterns count from 0 inside and from 1 on the map, so k = 4 reads 5, with the type letter
    // after it under the distinct palette.
    std::string label = std::to_string(k + 1);
    if (state.typePalette == kPaletteDistinct) {
        label += TypeLetter(type);
    }
    return label;
}

void DrawActivityDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    surface.SelectFont(kTitleFont);
    surface.SetTextColour(kBlack);
    DrawTitle(surface, ActivityTitle(state));

    DrawLabelledMap(sim, surface);

    surface.SelectFont(kTextFont);
    // The map has left its label font and the colour of its last label on the surface.
    surface.SetTextColour(kBlack);
    // The three range lines stand at 70, 90 and 110.
    int y = 70;
    for (const std::string& line : RangeLines(sim)) {
        surface.DrawText(kLegendX, y, line);
        y += 20;
    }
    if (state.lastPatternType < kColouredTypes) {
        DrawTypeLegend(state, surface);
    }
}

void DescribeActivityDisplay(const Simulator& sim, MapDescription& description)
{
    const auto range = RangeLines(sim);
    description.lines.assign(range.begin(), range.end());
    if (sim.state.lastPatternType < kColouredTypes) {
        AddTypeLegend(description);
    }
    // The caller must have filled in the neurons, as this loop only adds to entries that exist.
    // Marks are appended with the nearest pattern first, so a second call on the same description
    // would repeat them.
    for (NeuronEntry& entry : description.neurons) {
        for (const int k : PatternsOn(sim, entry.neuron.x, entry.neuron.y)) {
            if (LabelShown(sim, k)) {
                entry.patterns.push_back(PatternMark(sim, k));
            }
        }
    }
}

} // namespace nalvor
