// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"
#include "display/type_palette.h"

namespace nalvor {

struct SimulatorState;
struct MapDescription;

inline constexpr Rgb kBlack { 0, 0, 0 };
inline constexpr Rgb kWhite { 255, 255, 255 };

// The column of the type legend and of the other texts right of the map.
inline constexpr int kLegendX = 450;

// The squares of the neurons: large while the map fits in 10 x 10, small otherwise.
struct MapGrid
{
    static constexpr int kLeft = 10;
    static constexpr int kTop = 40;
    static constexpr int kLargeCell = 36;
    static constexpr int kLargePitch = 40;
    static constexpr int kSmallCell = 18;
    static constexpr int kSmallPitch = 20;

    int cell = kLargeCell;
    int pitch = kLargePitch;

    static MapGrid For(const SimulatorState& state);
    bool IsLarge() const { return pitch == kLargePitch; }
    int Left(int x) const { return kLeft + pitch * x; }
    int Top(int y) const { return kTop + pitch * y; }
};

// The frame around the whole map, then an empty square per neuron, in the current brush.
void DrawEmptyMap(const SimulatorState& state, DrawSurface& surface);
void DrawMapFrame(const SimulatorState& state, const MapGrid& grid, DrawSurface& surface);

// Box k (0 at the top) of the vertical shade scale right of the map, in the current brush.
void DrawScaleBox(int k, DrawSurface& surface);

// "* TIPO A" to "* TIPO G" in their colours, in the current font; leaves the text black.
void DrawTypeLegend(const SimulatorState& state, DrawSurface& surface);
// The same lines in a description.
void AddTypeLegend(MapDescription& description);

} // namespace nalvor
