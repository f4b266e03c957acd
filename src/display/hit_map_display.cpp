// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/hit_map_display.h"

#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/map_description.h"
#include "engine/map_extent.h"
#include "engine/neuron_hits.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace nalvor {

namespace {

// Shows how many patterns each neuron wins, as shaded squares with numbers or as a description.
// Both ways start from their own CountHits call and share CountLines, so the totals beside the map
// read the same in each. The Simulator is not changed, but drawing leaves its last font and brush
// selected on the surface.
constexpr int kTextFont = 15;
constexpr int kTitleFont = 20;
constexpr Rgb kScreenDarkest { 160, 0, 0 };

struct CountOffset
{
    int dx;
    int dy;
};

// Goes linearly from 255 at share 0 to darkest at share 1, rounding to the nearest step: darkest
// 160 and share 0.5 give 255 - 48 = 207.
int Blend(int darkest, double share)
{
    return 255 - static_cast<int>(std::trunc((255 - darkest) * share + 0.5));
}

std::array<std::string, 3> CountLines(const NeuronHits& hits)
{
    return { "PATRONES: " + std::to_string(hits.patterns),
        "NEURONAS VACÍAS: " + std::to_string(hits.emptyNeurons),
        "MÁXIMO POR NEURONA: " + std::to_string(hits.most) };
}

} // namespace

Rgb HitShade(int count, int most, int printing)
{
    // Also keeps a zero most out of the division below.
    if (count <= 0 || most <= 0) {
        return kWhite;
    }
    const Rgb darkest = printing != 0 ? kBlack : kScreenDarkest;
    // Shares are capped at 1, which keeps Blend within darkest to 255. On screen, 1 hit of at most
    // 4 gives 0.25 and the colour (231, 191, 191).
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
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, HitMapTitle(state));

    surface.SelectFont(grid.IsLarge() ? 15 : 10);
    // The frame is a filled rectangle, so it needs white selected and must come before the
    // squares, which it would otherwise cover.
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

    // The small grid has left font 10 selected, so the size is set again for the totals.
    surface.SelectFont(kTextFont);
    int y = 70;
    for (const std::string& line : CountLines(hits)) {
        surface.DrawText(kLegendX, y, line);
        y += 20;
    }
}

void DescribeHitMapDisplay(const Simulator& sim, MapDescription& description)
{
    const NeuronHits hits = CountHits(sim);
    const auto lines = CountLines(hits);
    description.lines.assign(lines.begin(), lines.end());
    description.valueName = "aciertos";
    // Without weights DescribeMap adds no neurons, and this loop does nothing.
    for (NeuronEntry& entry : description.neurons) {
        entry.value = std::to_string(hits.count[entry.neuron.x][entry.neuron.y]);
    }
    const int count = ActiveExtent(sim.state).patternCount;
    for (int p = 0; p < count; ++p) {
        const std::optional<NeuronPosition>& winner = hits.winners[static_cast<std::size_t>(p)];
        // At does not check its argument, so a winner outside the described map is skipped here,
        // as is a pattern without a winner.
        if (winner && description.Holds(*winner)) {
            description.At(*winner).patterns.push_back(PatternMark(sim, p));
        }
    }
}

} // namespace nalvor
