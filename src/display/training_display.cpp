// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/training_display.h"

#include "core/limits.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/draw_surface.h"
#include "display/map_description.h"
#include "engine/map_extent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace nalvor {

namespace {

// Draws the map with a label for each shown pattern on the neuron that wins it, the type legend
// and, unless the run is idle, six counter lines, and gives the same content as text in a
// MapDescription. Both ways read the winners stored in sim.results rather than searching for them,
// and share LabelShown to choose patterns and CounterLines to word the counters, so a change there
// reaches picture and text alike. Fonts and text colour stay selected on the surface, so the order
// of the drawing steps matters.
constexpr int kLabelFont = 10;
// Tied to the header's height because CounterRegion works out from it where the last counter line
// ends.
constexpr int kTextFont = kCounterLineHeight;
constexpr int kTitleFont = 20;
constexpr int kLastSlot = 5;
// What stays free between a label and the next, or the edge of its square.
constexpr int kLabelGap = 1;

struct SlotOffset
{
    int dx;
    int dy;
};
// Label places within a large square, filled row by row: two columns at 2 and 19, three rows at 2,
// 13 and 24.
constexpr std::array<SlotOffset, kLastSlot + 1> kSlots { {
    { 2, 2 },
    { 19, 2 },
    { 2, 13 },
    { 19, 13 },
    { 2, 24 },
    { 19, 24 },
} };

bool InsideMap(const SimulatorState& state, const NeuronPosition& neuron)
{
    const MapExtent extent = ActiveExtent(state);
    return neuron.x >= 0 && neuron.x < extent.mapX && neuron.y >= 0 && neuron.y < extent.mapY;
}

// A winner outside the map is left over from another map: it has no square to go in.
bool LabelShown(const Simulator& sim, int p)
{
    const int type = sim.patternSet.patternTypes[static_cast<std::size_t>(p)];
    return TypeEnabled(sim.state, type)
        && InsideMap(sim.state, sim.results.patternWinner[static_cast<std::size_t>(p)]);
}

void DrawPatternLabels(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const MapGrid grid = MapGrid::For(state);
    std::array<std::array<int, kMaxMapY>, kMaxMapX> slotCount {};
    for (auto& column : slotCount) {
        // Each entry holds the last slot used, so -1 means no label yet and the first increment
        // gives slot 0.
        column.fill(-1);
    }
    const int count = ActiveExtent(state).patternCount;
    for (int p = 0; p < count; ++p) {
        if (!LabelShown(sim, p)) {
            continue;
        }
        const int type = sim.patternSet.patternTypes[static_cast<std::size_t>(p)];
        const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
        int& slot =
            slotCount[static_cast<std::size_t>(winner.x)][static_cast<std::size_t>(winner.y)];
        // The count stops at slot 5: with seven patterns on one neuron, the sixth and the seventh
        // both go to (19, 24). LabelShown has already kept the winner inside the map, which the
        // indexing of slotCount relies on.
        if (slot < kLastSlot) {
            ++slot;
        }
        // Types without a colour of their own are black rather than the previous label's.
        surface.SetTextColour(state.lastPatternType < kColouredTypes
                ? TypeColour(type, state.printing, state.typePalette)
                : kBlack);
        const SlotOffset offset =
            grid.IsLarge() ? kSlots[static_cast<std::size_t>(slot)] : SlotOffset { 2, 2 };
        // A label of the left column reaches the right one; one of the right column the edge.
        const int reach = grid.IsLarge() && offset.dx < kSlots[1].dx ? kSlots[1].dx : grid.cell;
        // The last argument is the width left for the text. In the left column of a large square
        // it is 19 - 2 - 1 = 16; in the right column it is the cell less 20.
        surface.DrawLabel(grid.Left(winner.x) + offset.dx, grid.Top(winner.y) + offset.dy,
            std::to_string(p + 1) + TypeLetter(type), reach - offset.dx - kLabelGap);
    }
}

// Drops the fraction, so 12.7 reads as 12. The clamp comes before the cast because converting a
// double beyond int's range is undefined.
int TruncatedIteration(double iteration)
{
    return static_cast<int>(std::clamp(
        std::trunc(iteration), static_cast<double>(kInt16Min), static_cast<double>(kInt16Max)));
}

constexpr int kFirstCounterLine = 340;
constexpr int kCounterLineStep = 20;
// Six lines from 340 in steps of 20 end at 340 + 5 * 20 = 440. CounterRegion relies on that last
// line, so a line added to CounterLines needs the 5 here and kLastCounterLine changed with it.
static_assert(kFirstCounterLine + 5 * kCounterLineStep == kLastCounterLine);

std::array<std::string, 6> CounterLines(const SimulatorState& state)
{
    const int done = TruncatedIteration(state.iteration);
    return { state.beepEnabled == 1 ? "SEÑAL SONORA ACTIVA" : "SEÑAL SONORA INACTIVA",
        "ITERACIÓN NÚMERO:        " + FormatInteger(done, 3),
        "ITERACIONES PENDIENTES: " + FormatInteger(state.totalIterations - done, 3),
        "DELTA: " + FormatFixed(state.delta, 7, 3), "EPSILON: " + FormatFixed(state.epsilon, 7, 3),
        "VAR. MÁXIMA EN PESO: " + FormatFixed(state.maxWeightChange, 7, 3) };
}

void DrawCounters(const SimulatorState& state, DrawSurface& surface)
{
    int y = kFirstCounterLine;
    for (const std::string& line : CounterLines(state)) {
        surface.DrawText(kLegendX, y, line);
        y += kCounterLineStep;
    }
}

} // namespace

void DrawTrainingDisplay(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    surface.SelectFont(kLabelFont);
    DrawEmptyMap(state, surface);
    DrawPatternLabels(sim, surface);

    surface.SelectFont(kTextFont);
    // The labels are coloured by this same test: from lastPatternType 7 on they are all black, and
    // a legend of colours would explain nothing.
    if (state.lastPatternType < kColouredTypes) {
        DrawTypeLegend(state, surface);
    }
    // The last label or the legend may have left a type's colour selected, which the counters and
    // the title would otherwise take on.
    surface.SetTextColour(kBlack);
    const bool training = state.runState != kRunIdle;
    if (training) {
        DrawCounters(state, surface);
    }

    surface.SelectFont(kTitleFont);
    DrawTitle(surface, TrainingTitle(state));
}

void DescribeTrainingDisplay(const Simulator& sim, MapDescription& description)
{
    const SimulatorState& state = sim.state;
    if (state.lastPatternType < kColouredTypes) {
        AddTypeLegend(description);
    }
    if (state.runState != kRunIdle) {
        const auto counters = CounterLines(state);
        description.lines.insert(description.lines.end(), counters.begin(), counters.end());
    }
    const int count = ActiveExtent(state).patternCount;
    for (int p = 0; p < count; ++p) {
        const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
        // Holds comes before At, so a winner that the description has no entry for is passed over.
        // There is no limit of six here: patterns whose labels share the last slot are all listed.
        if (LabelShown(sim, p) && description.Holds(winner)) {
            description.At(winner).patterns.push_back(PatternMark(sim, p));
        }
    }
}

} // namespace nalvor
