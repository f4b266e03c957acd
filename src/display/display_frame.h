#pragma once

#include "display/draw_surface.h"

namespace nalvor {

struct SimulatorState;

inline constexpr Rgb kBlack { 0, 0, 0 };
inline constexpr Rgb kWhite { 255, 255, 255 };

// The squares of the neurons: large while the map fits in 10 x 10, small otherwise.
struct MapGrid
{
    static constexpr int kLeft = 10;
    static constexpr int kTop = 40;

    int cell = 36;
    int pitch = 40;

    static MapGrid For(const SimulatorState& state);
    bool IsLarge() const { return pitch == 40; }
    int Left(int x) const { return kLeft + pitch * x; }
    int Top(int y) const { return kTop + pitch * y; }
};

// The label colour of a pattern type; black for codes without a colour and while printing.
Rgb TypeColour(int type, int printing);

// The frame around the whole map, then an empty square per neuron, in the current brush.
void DrawEmptyMap(const SimulatorState& state, DrawSurface& surface);
void DrawMapFrame(const SimulatorState& state, const MapGrid& grid, DrawSurface& surface);

// Box k (0 at the top) of the vertical shade scale right of the map, in the current brush.
void DrawScaleBox(int k, DrawSurface& surface);

// "* TIPO A" to "* TIPO G" in their colours, in the current font; leaves the text black.
void DrawTypeLegend(const SimulatorState& state, DrawSurface& surface);

} // namespace nalvor
