// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/recall_display.h"

#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/map_description.h"
#include "engine/map_evaluation.h"
#include "engine/map_extent.h"
#include "engine/neuron_search.h"
#include "engine/vector_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace nalvor {

namespace {

// Shades each neuron of the active map by its distance from the current pattern, writes the
// pattern's number on the nearest neuron, and gives the same facts as text in a MapDescription.
// Drawing and describing each measure the pattern into a local distance table and search it with
// NearestNeuron, so picture and text agree and the const Simulator stays as it was. Both ask
// RecallPatternShown first, because PatternLine indexes the pattern types with currentPattern
// unchecked. A distance becomes a level in RecallLevel and then a brush in RecallShade, which the
// scale uses too.
constexpr int kScaleFont = 15;
constexpr int kTitleFont = 20;

constexpr Rgb kPrintRed { 255, 108, 108 };

// Indexed by level, so the order counts: entry 0 is white for the farthest neurons, entry 7 full
// red for those at the pattern.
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

// The same level order as kScreenShades, but hatched at levels 1, 2 and 4, and solid black at
// level 7.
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

// The table is flat: the neurons of one x follow each other from LineStart(x), so y is a plain
// offset. Neither index is checked; callers pass neurons of the map.
double DistanceOf(const NeuronDistances& distances, int x, int y)
{
    return distances[static_cast<std::size_t>(LineStart(x) + y)];
}

int LabelFont(const SimulatorState& state)
{
    return state.mapX <= 10 && state.mapY >= 10 ? 15 : 12;
}

void DrawShadedMap(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const MapGrid grid = MapGrid::For(state);
    const MapExtent extent = ActiveExtent(state);
    NeuronDistances distances {};
    MeasurePattern(sim, state.currentPattern, distances);
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            surface.SelectBrush(
                RecallShade(RecallLevel(DistanceOf(distances, x, y)), state.printing));
            // The rectangle reaches four units beyond its cell at the top and at the right, so a
            // change to these offsets alters how neighbours meet.
            surface.DrawRectangle(grid.Left(x), grid.Top(y) - 4, grid.Left(x) + grid.cell + 4,
                grid.Top(y) + grid.cell);
        }
    }
    // The winner search's own neuron, so that the label stands where the winners table says.
    if (const std::optional<NeuronPosition> winner =
            NearestNeuron(FastestVectorPath(), distances, extent)) {
        surface.DrawText(grid.Left(winner->x) + grid.cell / 8, grid.Top(winner->y) + grid.cell / 4,
            std::to_string(state.currentPattern + 1));
    }
}

std::string PatternLine(const Simulator& sim)
{
    const int p = sim.state.currentPattern;
    return "PATRÓN: " + std::to_string(p + 1)
        + " - TIPO: " + TypeLetter(sim.patternSet.patternTypes[static_cast<std::size_t>(p)]);
}

void DrawScale(int printing, DrawSurface& surface)
{
    surface.SelectBrush(Brush::Hollow());
    surface.DrawRectangle(570, 89, 610, 380);
    surface.DrawText(570, 70, "Máximo");
    surface.DrawText(570, 390, "Mínimo");
    for (int k = 0; k < kRecallLevels; ++k) {
        // Box 0 takes level 7, the shade of the nearest neurons, and box 7 takes level 0.
        surface.SelectBrush(RecallShade(kRecallLevels - 1 - k, printing));
        DrawScaleBox(k, surface);
    }
}

} // namespace

// Rounds 3.5 times the distance to whole steps and counts them down from level 7. Distance 0 gives
// 0 steps and level 7; 0.5 gives 2.25, so 2 steps and level 5; 1.0 gives 4 steps and level 3. From
// about 1.86 on, 7 or more steps give level 0.
int RecallLevel(double distance)
{
    // Clamped before the conversion, so that a huge or not-a-number distance stays in range.
    const double steps = std::trunc(distance * 3.5 + 0.5);
    // Written as a negated "less than" because every comparison with a NaN is false: a NaN
    // distance enters this branch and gets level 0, where "steps >= 7" would let it through to the
    // cast.
    if (!(steps < kRecallLevels - 1)) {
        return 0;
    }
    return kRecallLevels - 1 - static_cast<int>(std::max(steps, 0.0));
}

Brush RecallShade(int level, int printing)
{
    // A level outside 0 to 7 takes the nearest end of the table instead of reading past it.
    const auto index = static_cast<std::size_t>(std::clamp(level, 0, kRecallLevels - 1));
    return printing != 0 ? kPrintShades[index] : kScreenShades[index];
}

bool RecallPatternShown(const SimulatorState& state)
{
    return state.currentPattern >= 0 && state.currentPattern < ActiveExtent(state).patternCount;
}

void DrawRecallDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const bool patternShown = RecallPatternShown(state);
    surface.SetTextColour(kBlack);
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, RecallTitle(state));
    if (patternShown) {
        surface.DrawText(445, 440, PatternLine(sim));
    }

    // The title and the pattern line above share the title font; from here the font suits the
    // label that DrawShadedMap writes on the winner.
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

void DescribeRecallDisplay(const Simulator& sim, MapDescription& description)
{
    const SimulatorState& state = sim.state;
    if (!RecallPatternShown(state)) {
        return;
    }
    description.lines.push_back(PatternLine(sim));
    // Without neuron entries there is nothing to give a distance to and no entry for the winner,
    // so the description ends with the pattern line.
    if (description.neurons.empty()) {
        return;
    }
    const MapExtent extent = ActiveExtent(state);
    NeuronDistances distances {};
    MeasurePattern(sim, state.currentPattern, distances);
    description.valueName = "distancia al patrón " + std::to_string(state.currentPattern + 1);
    for (NeuronEntry& entry : description.neurons) {
        entry.value = FixedText(DistanceOf(distances, entry.neuron.x, entry.neuron.y), 3);
    }
    if (const std::optional<NeuronPosition> winner =
            NearestNeuron(FastestVectorPath(), distances, extent)) {
        description.At(*winner).patterns.push_back(PatternMark(sim, state.currentPattern));
    }
}

} // namespace nalvor
