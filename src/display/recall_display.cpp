// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/recall_display.h"

#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "engine/map_extent.h"
#include "engine/neuron_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace nalvor {

namespace {

constexpr int kScaleFont = 15;
constexpr int kTitleFont = 20;

constexpr Rgb kPrintRed { 255, 108, 108 };

// Indexed by recall level: entry 0 is the far end, entry 7 the shade at the pattern.
constexpr std::array<Brush, kRecallLevels> kScreenShades { {
    Brush::Solid({ 255, 255, 255 }),
    Brush::Solid({ 255, 230, 230 }),
    Brush::Solid({ 255, 200, 200 }),
    Brush::Solid({ 255, 144, 144 }),
    Brush::Solid({ 255, 108, 108 }),
    Brush::Solid({ 255, 72, 72 }),
    Brush::Solid({ 255, 36, 36 }),
    Brush::Solid({ 255, 0, 0 }),
} };

// Indexed by the same levels as kScreenShades, so the two must keep their order and length
// together. An entry left out at the end would become a default Brush, solid white, and look like
// level 0.
constexpr std::array<Brush, kRecallLevels> kPrintShades { {
    Brush::Solid({ 255, 255, 255 }),
    Brush::Hatched(kPrintRed, HatchStyle::BackwardDiagonal),
    Brush::Hatched(kPrintRed, HatchStyle::Vertical),
    Brush::Solid({ 255, 200, 200 }),
    Brush::Hatched(kPrintRed, HatchStyle::Cross),
    Brush::Solid(kPrintRed),
    Brush::Solid({ 255, 0, 0 }),
    Brush::Solid({ 0, 0, 0 }),
} };

int LabelFont(const SimulatorState& state)
{
    return state.mapX <= 10 && state.mapY >= 10 ? 15 : 12;
}

// Compares the current pattern with one neuron's weights over the active input components.
// Differences of 3 and 4 give 7 by the Manhattan measure and 5 otherwise, the root of 9 + 16.
// currentPattern is used as an index unchecked, so callers first ask RecallPatternShown.
double DistanceFromPattern(const Simulator& sim, int x, int y)
{
    const SimulatorState& state = sim.state;
    const PatternVector& pattern =
        sim.patternSet.patterns[static_cast<std::size_t>(state.currentPattern)];
    double sum = 0.0;
    const MapExtent extent = ActiveExtent(state);
    for (int c = 0; c < extent.inputCols; ++c) {
        for (int r = 0; r < extent.inputRows; ++r) {
            const auto col = static_cast<std::size_t>(c);
            const auto row = static_cast<std::size_t>(r);
            const double e = static_cast<double>(pattern[col][row])
                - static_cast<double>(sim.weightMap.weights[col][row][static_cast<std::size_t>(x)]
                                                           [static_cast<std::size_t>(y)]);
            // Any measure other than Manhattan is summed as squares here and gets its root at the
            // return; the two tests must agree.
            sum += state.distanceMeasure == kDistanceManhattan ? std::fabs(e) : e * e;
        }
    }
    return state.distanceMeasure == kDistanceManhattan ? sum : std::sqrt(sum);
}

void DrawShadedMap(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const MapGrid grid = MapGrid::For(state);
    const MapExtent extent = ActiveExtent(state);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const double d = DistanceFromPattern(sim, x, y);
            surface.SelectBrush(RecallShade(RecallLevel(d), state.printing));
            // The rectangle reaches 4 units above the cell and 4 to its right, beyond the square
            // that the grid gives.
            surface.DrawRectangle(grid.Left(x), grid.Top(y) - 4, grid.Left(x) + grid.cell + 4,
                grid.Top(y) + grid.cell);
        }
    }
    // The number goes on after all the squares, since one painted later could cover it. The
    // position is the recorded winner, not a new search, so it must be up to date before the
    // drawing starts.
    const NeuronPosition& winner =
        sim.results.patternWinner[static_cast<std::size_t>(state.currentPattern)];
    surface.DrawText(grid.Left(winner.x) + grid.cell / 8, grid.Top(winner.y) + grid.cell / 4,
        std::to_string(state.currentPattern + 1));
}

void DrawScale(int printing, DrawSurface& surface)
{
    // The outline is drawn hollow so that it does not take the shade of the last neuron, the brush
    // still selected at this point.
    surface.SelectBrush(Brush::Hollow());
    surface.DrawRectangle(570, 89, 610, 380);
    surface.DrawText(570, 70, "Máximo");
    surface.DrawText(570, 390, "Mínimo");
    for (int k = 0; k < kRecallLevels; ++k) {
        // Box 0 takes level 7 and box 7 level 0, so the boxes run from the nearest shade to the
        // farthest.
        surface.SelectBrush(RecallShade(kRecallLevels - 1 - k, printing));
        DrawScaleBox(k, surface);
    }
}

} // namespace

// Each level is a step of 1 / 3.5 in distance, rounded to the nearest: distance 0 gives 7,
// distance 1 gives 4 steps and level 3, and distance 2 gives 7 steps and level 0.
int RecallLevel(double distance)
{
    // Clamped before the conversion, so that a huge or not-a-number distance stays in range.
    const double steps = std::trunc(distance * 3.5 + 0.5);
    // The negated form matters: every comparison with a not-a-number value is false, so it returns
    // 0 here, while a plain "steps >= 7" would let it through to the conversion.
    if (!(steps < kRecallLevels - 1)) {
        return 0;
    }
    // A negative distance counts as none: -1 gives -3 steps, raised to 0, and level 7.
    return kRecallLevels - 1 - static_cast<int>(std::max(steps, 0.0));
}

Brush RecallShade(int level, int printing)
{
    // Clamped while still signed, so a level of -1 takes the first shade instead of becoming a
    // huge index.
    const auto index = static_cast<std::size_t>(std::clamp(level, 0, kRecallLevels - 1));
    return printing != 0 ? kPrintShades[index] : kScreenShades[index];
}

bool RecallPatternShown(const SimulatorState& state)
{
    // The drawing and the winner search index the patterns by currentPattern on the strength of
    // this test, so both bounds are needed.
    return state.currentPattern >= 0 && state.currentPattern < ActiveExtent(state).patternCount;
}

std::optional<NeuronPosition> RecallWinner(const Simulator& sim)
{
    const SimulatorState& state = sim.state;
    if (!RecallPatternShown(state)) {
        return std::nullopt;
    }
    // Stays empty until some distance is below kFarDistance; a not-a-number distance fails that
    // comparison too and cannot win.
    std::optional<NeuronPosition> winner;
    double best = kFarDistance;
    const MapExtent extent = ActiveExtent(state);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            // Strictly smaller keeps the first neuron in scan order on ties.
            const double d = DistanceFromPattern(sim, x, y);
            if (d < best) {
                best = d;
                winner = NeuronPosition { x, y };
            }
        }
    }
    return winner;
}

void DrawRecallDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    // Decided once for the whole paint: it guards the lookup of the pattern's type as well as the
    // shaded map, which both index by currentPattern.
    const bool patternShown = RecallPatternShown(state);
    surface.SetTextColour(kBlack);
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, RecallTitle(state));
    if (patternShown) {
        const int type =
            sim.patternSet.patternTypes[static_cast<std::size_t>(state.currentPattern)];
        surface.DrawText(445, 440,
            "PATRÓN: " + std::to_string(state.currentPattern + 1) + " - TIPO: " + TypeLetter(type));
    }

    // Selected ahead of the map because the winner's number is written in whatever font is
    // current.
    surface.SelectFont(LabelFont(state));
    if (patternShown) {
        DrawShadedMap(sim, surface);
    } else {
        // No pattern to present: the map as it stands, empty.
        DrawEmptyMap(state, surface);
    }

    surface.SelectFont(kScaleFont);
    surface.SetTextColour(kBlack);
    DrawScale(state.printing, surface);
}

} // namespace nalvor
