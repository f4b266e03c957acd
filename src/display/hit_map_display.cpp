// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/hit_map_display.h"

#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "engine/neuron_hits.h"

#include <cmath>
#include <string>

namespace nalvor {

namespace {

constexpr int kTextFont = 15;
constexpr int kTitleFont = 20;
constexpr Rgb kScreenDarkest { 160, 0, 0 };

struct CountOffset
{
    int dx;
    int dy;
};

// Moves one colour channel from 255 at share 0 to darkest at share 1. Adding 0.5 before the
// truncation rounds the drop to the nearest whole: darkest 160 with share 0.5 gives 47.5 + 0.5 =
// 48, so 255 - 48 = 207.
int Blend(int darkest, double share)
{
    return 255 - static_cast<int>(std::trunc((255 - darkest) * share + 0.5));
}

} // namespace

Rgb HitShade(int count, int most, int printing)
{
    // Past this test both numbers are at least 1, so the share below lies above 0 and at most 1
    // and Blend stays between darkest and 255.
    if (count <= 0 || most <= 0) {
        return kWhite;
    }
    const Rgb darkest = printing != 0 ? kBlack : kScreenDarkest;
    // The cast keeps the division out of integers, where 1 of 4 would be 0. On screen 1 of 4 gives
    // share 0.25 and the fill { 231, 191, 191 }.
    const double share = count >= most ? 1.0 : static_cast<double>(count) / most;
    return { Blend(darkest.red, share), Blend(darkest.green, share), Blend(darkest.blue, share) };
}

void DrawHitMapDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const NeuronHits hits = CountHits(sim);
    const MapGrid grid = MapGrid::For(state);
    // The counts stand where the maximum-activity display puts a neuron's first number, a
    // little lower, in its label font.
    const CountOffset offset = grid.IsLarge() ? CountOffset { 8, 10 } : CountOffset { 2, 4 };
    surface.SetTextColour(kBlack);
    // DrawTitle measures the path in the current font to shorten it, so the title font has to be
    // selected first.
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, HitMapTitle(state));

    // Font and brush are state of the surface: this font also serves the counts in the loop, which
    // select none of their own.
    surface.SelectFont(grid.IsLarge() ? 15 : 10);
    surface.SelectBrush(Brush::Solid(kWhite));
    DrawMapFrame(state, grid, surface);
    for (int x = 0; x < state.mapX; ++x) {
        for (int y = 0; y < state.mapY; ++y) {
            const int count = hits.count[x][y];
            surface.SelectBrush(Brush::Solid(HitShade(count, hits.most, state.printing)));
            surface.DrawRectangle(
                grid.Left(x), grid.Top(y), grid.Left(x) + grid.cell, grid.Top(y) + grid.cell);
            // An empty neuron stays a plain white square, so that the hits stand out.
            if (count > 0) {
                surface.DrawText(
                    grid.Left(x) + offset.dx, grid.Top(y) + offset.dy, std::to_string(count));
            }
        }
    }

    surface.SelectFont(kTextFont);
    surface.DrawText(kLegendX, 70, "PATRONES: " + std::to_string(hits.patterns));
    surface.DrawText(kLegendX, 90, "NEURONAS VACÍAS: " + std::to_string(hits.emptyNeurons));
    surface.DrawText(kLegendX, 110, "MÁXIMO POR NEURONA: " + std::to_string(hits.most));
}

} // namespace nalvor
