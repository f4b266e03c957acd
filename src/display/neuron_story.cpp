// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/neuron_story.h"

#include "core/number_text.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_table.h"
#include "display/weight_analysis.h"
#include "engine/map_extent.h"
#include "engine/neuron_hits.h"
#include "engine/u_matrix.h"

#include <cmath>

namespace nalvor {

namespace {

// Finds the neuron under a point of the view and tells its facts as text. NeuronAt goes from a
// point to a neuron and SpotOf from a neuron to its rectangle; both ask PointedDisplay whether
// there is a map to point at and build the rectangle with SquareOf, so they agree on the grid
// displays. NeuronStory gathers the U value, the patterns won and the first weights, computing the
// U-matrix and the hits anew on each call. SpotStory adds the component when the spot lies on a
// small map.
constexpr int kDecimals = 3;
constexpr int kPatternsListed = 12;
constexpr int kWeightsListed = 4;

// The cell of a line of squares of this pitch from origin, if the point falls in one.
std::optional<int> CellOf(int point, int origin, int pitch, int cells)
{
    // Points before the origin need their own test because integer division rounds towards zero:
    // point 5 with origin 10 and pitch 20 would land in cell 0.
    if (pitch <= 0 || point < origin) {
        return std::nullopt;
    }
    // With origin 10 and pitch 40, point 95 gives 85 / 40 = cell 2.
    const int cell = (point - origin) / pitch;
    return cell < cells ? std::optional<int>(cell) : std::nullopt;
}

// The rectangle spans the whole pitch, gap included, to match CellOf: on the large grid neuron (1,
// 0) covers x from 50 to 90, though its square is drawn to 86. The right edge already counts as
// the next cell.
NeuronSpot SquareOf(NeuronPosition neuron, int left, int top, int pitch)
{
    const int spotLeft = left + pitch * neuron.x;
    const int spotTop = top + pitch * neuron.y;
    return NeuronSpot { neuron, spotLeft, spotTop, spotLeft + pitch, spotTop + pitch };
}

std::optional<NeuronSpot> SpotIn(
    int x, int y, int left, int top, int pitch, const MapExtent& extent)
{
    const std::optional<int> nx = CellOf(x, left, pitch, extent.mapX);
    const std::optional<int> ny = CellOf(y, top, pitch, extent.mapY);
    if (!nx || !ny) {
        return std::nullopt;
    }
    return SquareOf({ *nx, *ny }, left, top, pitch);
}

// The display whose map the pointer and the keyboard's cursor find neurons in, if any.
const DisplayRow* PointedDisplay(const SimulatorState& state)
{
    // Neither NeuronAt nor SpotOf reports a spot without weights or with printing set, whatever
    // the mode.
    if (state.weightsLoaded == 0 || state.printing != 0) {
        return nullptr;
    }
    return DisplayOf(state.displayMode);
}

std::optional<NeuronSpot> SmallMapSpot(const Simulator& sim, int x, int y, const MapExtent& extent)
{
    const SimulatorState& state = sim.state;
    const AnalysisLayout layout = AnalysisLayout::For(state);
    // The small maps drawn later cover the earlier ones.
    for (int k = extent.inputCols * extent.inputRows; k >= 1; --k) {
        if (auto spot =
                SpotIn(x, y, layout.Left(state, k), layout.Top(k), layout.cellSize, extent)) {
            // The layout numbers small maps from 1, components count from 0: map 3 shows component
            // 2.
            spot->component = k - 1;
            return spot;
        }
    }
    return std::nullopt;
}

std::string PatternsWonBy(const Simulator& sim, const NeuronHits& hits, NeuronPosition neuron)
{
    std::string list;
    int listed = 0;
    const int count = ActiveExtent(sim.state).patternCount;
    for (int p = 0; p < count; ++p) {
        // A pattern without a winner compares unequal to any neuron, so it is skipped as well.
        if (hits.winners[p] != neuron) {
            continue;
        }
        // Tested on reaching a further win, so exactly 12 wins are listed without a remainder,
        // while 15 give 12 numbers and " y 3 más".
        if (listed == kPatternsListed) {
            return list + " y " + std::to_string(hits.count[neuron.x][neuron.y] - listed) + " más";
        }
        list += (listed > 0 ? ", " : "") + std::to_string(p + 1);
        if (const std::string_view name = sim.labels.NameOf(p); !name.empty()) {
            list += " (" + std::string(name) + ")";
        }
        ++listed;
    }
    return list;
}

// The name of component k, "relleno" for a slot that only pads the shape, or nothing while the
// components have no names.
std::string ComponentName(const PatternLabels& labels, int k)
{
    // Padding is tested first, so it takes precedence over a name stored for the slot.
    if (labels.IsPadding(k)) {
        return "relleno";
    }
    // The sign test must precede the cast, which would turn a negative k into a huge index.
    return k >= 0 && static_cast<std::size_t>(k) < labels.components.size()
        ? labels.components[static_cast<std::size_t>(k)]
        : std::string();
}

std::string FirstWeights(const Simulator& sim, NeuronPosition neuron)
{
    const MapExtent extent = ActiveExtent(sim.state);
    std::string list;
    int listed = 0;
    // Rows run fastest here, unlike the component numbering, so the weights do not appear in
    // component order: a 3 x 3 input lists components 0, 3, 6 and 1.
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            // The dots appear on reaching a fifth weight; an input of exactly four is listed
            // without them.
            if (listed == kWeightsListed) {
                return list + ", ...";
            }
            // Components are named in the pattern file's order, columns fastest.
            const int component = row * sim.state.inputCols + col;
            const std::string name = ComponentName(sim.labels, component);
            list += (listed > 0 ? ", " : "") + (name.empty() ? name : name + " ")
                + FixedText(sim.weightMap.weights[col][row][neuron.x][neuron.y], kDecimals);
            ++listed;
        }
    }
    return list;
}

} // namespace

std::optional<NeuronSpot> NeuronAt(const Simulator& sim, int x, int y)
{
    const SimulatorState& state = sim.state;
    const DisplayRow* display = PointedDisplay(state);
    if (display == nullptr) {
        return std::nullopt;
    }
    const MapExtent extent = ActiveExtent(state);
    switch (display->pointer) {
    case PointerMap::None:
        return std::nullopt;
    case PointerMap::Grid:
        // Uses the same origin and pitch as MapGrid's Left and Top, so pointing follows the drawn
        // squares.
        return SpotIn(x, y, MapGrid::kLeft, MapGrid::kTop, MapGrid::For(state).pitch, extent);
    case PointerMap::SmallMaps:
        return SmallMapSpot(sim, x, y, extent);
    }
    return std::nullopt;
}

std::optional<NeuronSpot> SpotOf(const Simulator& sim, NeuronPosition neuron)
{
    const SimulatorState& state = sim.state;
    const DisplayRow* display = PointedDisplay(state);
    const MapExtent extent = ActiveExtent(state);
    // SquareOf accepts any position, so the bounds are checked here against the active map.
    if (display == nullptr || neuron.x < 0 || neuron.x >= extent.mapX || neuron.y < 0
        || neuron.y >= extent.mapY) {
        return std::nullopt;
    }
    switch (display->pointer) {
    case PointerMap::None:
        return std::nullopt;
    case PointerMap::Grid:
        return SquareOf(neuron, MapGrid::kLeft, MapGrid::kTop, MapGrid::For(state).pitch);
    case PointerMap::SmallMaps: {
        const AnalysisLayout layout = AnalysisLayout::For(state);
        // The neuron appears in each small map; the first is taken, hence component 0. NeuronAt
        // may therefore report another component for the same neuron.
        NeuronSpot spot = SquareOf(neuron, layout.Left(state, 1), layout.Top(1), layout.cellSize);
        spot.component = 0;
        return spot;
    }
    }
    return std::nullopt;
}

std::string NeuronStory(const Simulator& sim, NeuronPosition neuron)
{
    // The position indexes the arrays directly, so it must lie on the map; SpotOf and NeuronAt
    // return only such positions.
    std::string story = "Neurona (" + std::to_string(neuron.x) + ", " + std::to_string(neuron.y)
        + ")\nValor U: " + FixedText(ComputeUMatrix(sim)[neuron.x][neuron.y], kDecimals);
    // Hits depend on loaded patterns, so those lines are dropped without them, while the U value
    // and weights remain.
    if (sim.state.patternsLoaded != 0) {
        const NeuronHits hits = CountHits(sim);
        story += "\nAciertos: " + std::to_string(hits.count[neuron.x][neuron.y]);
        if (hits.count[neuron.x][neuron.y] > 0) {
            story += "\nPatrones: " + PatternsWonBy(sim, hits, neuron);
        }
    }
    return story + "\nPesos: " + FirstWeights(sim, neuron);
}

std::string SpotStory(const Simulator& sim, const NeuronSpot& spot)
{
    std::string story = NeuronStory(sim, spot.neuron);
    const PatternLabels& labels = sim.labels;
    // A negative component means the spot is not on a small map. Without component names nothing
    // is added either, not even for padding.
    if (spot.component < 0 || labels.components.empty()) {
        return story;
    }
    story += "\nComponente " + std::to_string(spot.component + 1) + ": ";
    // Caught before ComponentName, which would answer with the bare word "relleno".
    if (labels.IsPadding(spot.component)) {
        return story + "relleno, añadido solo para completar la forma; no es un dato";
    }
    return story + ComponentName(labels, spot.component);
}

} // namespace nalvor
