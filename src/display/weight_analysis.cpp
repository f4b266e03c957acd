// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/weight_analysis.h"

#include "core/number_text.h"
#include "core/simulator.h"
#include "display/display_frame.h"
#include "display/display_title.h"
#include "display/map_description.h"
#include "engine/map_extent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace nalvor {

namespace {

// Draws one small coloured map of the weights per input component beside a nine-step colour scale,
// and writes the same weights as text for each neuron. DrawWeightAnalysis scans the active weights
// once for an AnalysisScale, which turns a weight into a level; AnalysisShade turns the level into
// a brush, and AnalysisLayout places the maps from the state alone. The drawing and the text
// number the component at column c, row r as inputCols * r + c + 1, so w1 means the same in both.
constexpr int kLabelFont = 18;
constexpr int kTitleFont = 20;
constexpr Rgb kBlue { 0, 0, 255 };
constexpr Rgb kPrintBlue { 72, 72, 255 };

constexpr std::array<Brush, kAnalysisLevels> kScreenShades { {
    Brush::Solid(kBlue),
    Brush::Solid({ 72, 72, 255 }),
    Brush::Solid({ 144, 144, 255 }),
    Brush::Solid({ 230, 230, 255 }),
    Brush::Solid({ 255, 255, 255 }),
    Brush::Solid({ 255, 230, 230 }),
    Brush::Solid({ 255, 144, 144 }),
    Brush::Solid({ 255, 72, 72 }),
    Brush::Solid({ 255, 0, 0 }),
} };

// Levels 1 to 3 share one colour here and differ only by their hatch. Level 4 stays white as on
// screen, but the top level is black and red moves down to level 7.
constexpr std::array<Brush, kAnalysisLevels> kPrintShades { {
    Brush::Hatched(kBlue, HatchStyle::DiagonalCross),
    Brush::Hatched(kPrintBlue, HatchStyle::Cross),
    Brush::Hatched(kPrintBlue, HatchStyle::BackwardDiagonal),
    Brush::Hatched(kPrintBlue, HatchStyle::ForwardDiagonal),
    Brush::Solid({ 255, 255, 255 }),
    Brush::Solid({ 255, 200, 200 }),
    Brush::Solid({ 255, 108, 108 }),
    Brush::Solid({ 255, 0, 0 }),
    Brush::Solid({ 0, 0, 0 }),
} };

// The input column and row come first, then the neuron's x and y. Nothing is checked, so the
// indices must already lie within the arrays.
float WeightOf(const WeightMap& weightMap, int c, int r, int x, int y)
{
    return weightMap.weights[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]
                            [static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// A band index as the truncation gives it, kept inside the int range for wild weights.
int TruncatedBand(double value)
{
    // std::clamp lets NaN through, and converting NaN to int is undefined behaviour.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), -1e6, 1e6));
}

void DrawSmallMaps(const Simulator& sim, const AnalysisScale& scale, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    const AnalysisLayout layout = AnalysisLayout::For(state);
    const int size = layout.cellSize;
    const MapExtent extent = ActiveExtent(state);
    for (int r = 0; r < extent.inputRows; ++r) {
        for (int c = 0; c < extent.inputCols; ++c) {
            // Numbers run along a row first: with 3 input columns, c = 1 and r = 1 give k = 3 + 1
            // + 1 = 5.
            const int k = state.inputCols * r + c + 1;
            const int left = layout.Left(state, k);
            const int top = layout.Top(k);
            std::string label = "w";
            label += std::to_string(k);
            surface.DrawText(left - 3, top + state.mapY * size + 5, label);
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    const int level = scale.Level(WeightOf(sim.weightMap, c, r, x, y));
                    surface.SelectBrush(AnalysisShade(level, state.printing));
                    // Each cell reaches 2 units past its grid step to the right and 2 above it, so
                    // neighbours overlap. With size 10, cell x = 1 ends at left + 22 while cell x
                    // = 2 starts at left + 20.
                    surface.DrawRectangle(left + size * x, top + size * y - 2,
                        left + size * x + size + 2, top + size * y + size);
                }
            }
        }
    }
}

void DrawScale(int printing, DrawSurface& surface)
{
    surface.SelectBrush(Brush::Hollow());
    surface.DrawRectangle(570, 89, 610, 417);
    surface.DrawText(560, 70, "POSITIVO");
    surface.DrawText(520, 248, "CERO");
    surface.DrawText(560, 425, "NEGATIVO");
    for (int k = kAnalysisLevels - 1; k >= 0; --k) {
        // Levels run against the box index: box 8 gets level 0 and box 0 gets level 8.
        surface.SelectBrush(AnalysisShade(kAnalysisLevels - 1 - k, printing));
        DrawScaleBox(k, surface);
    }
}

} // namespace

AnalysisScale AnalysisScale::For(const SimulatorState& state, const WeightMap& weightMap)
{
    AnalysisScale scale;
    const MapExtent extent = ActiveExtent(state);
    for (int c = 0; c < extent.inputCols; ++c) {
        for (int r = 0; r < extent.inputRows; ++r) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    const double w = WeightOf(weightMap, c, r, x, y);
                    scale.minWeight = std::min(scale.minWeight, w);
                    scale.maxWeight = std::max(scale.maxWeight, w);
                }
            }
        }
    }
    const double positive = state.positiveSaturation;
    const double negative = state.negativeSaturation;
    // Magnitudes are compared, so an all-negative map works too. With a saturation of 1.0, a
    // maxWeight of 0.6 is kept, 1.7 becomes 1.0, and -0.3 is kept and then serves as negativeBase.
    scale.positiveTop =
        std::fabs(scale.maxWeight) <= std::fabs(positive) ? scale.maxWeight : positive;
    scale.negativeBottom =
        std::fabs(scale.minWeight) <= std::fabs(negative) ? scale.minWeight : negative;
    // Needs the ends already bounded above. If weights run from 0.2 to 0.7 within the saturations,
    // the bands start at 0.2, and 0.45 gets level 4 + trunc(5 * 0.25 / 0.5) = 6.
    scale.positiveBase = scale.negativeBottom > 0.0 ? scale.negativeBottom : 0.0;
    scale.negativeBase = scale.positiveTop < 0.0 ? scale.positiveTop : 0.0;
    return scale;
}

// The ends are tested before any division: a non-negative weight at or above positiveTop takes the
// top level, and a negative one at or below negativeBottom keeps level 0.
int AnalysisScale::Level(double v) const
{
    int level = 0;
    if (v >= 0.0) {
        if (v >= positiveTop) {
            level = kTopAnalysisLevel;
        } else if (v == 0.0) {
            level = kZeroAnalysisLevel;
        } else {
            // Five bands, of which the lowest shares the zero shade. From base 0 to top 1, 0.1
            // gives 4 + 0 = 4 and 0.5 gives 4 + 2 = 6.
            level = kZeroAnalysisLevel
                + TruncatedBand(5.0 * (v - positiveBase) / (positiveTop - positiveBase));
        }
    } else if (v > negativeBottom) {
        // Four bands counted up from the bottom: from -1 to 0, -0.9 gives trunc(0.4) = 0 and -0.3
        // gives trunc(2.8) = 2.
        level =
            std::abs(TruncatedBand(4.0 * (v - negativeBottom) / (negativeBase - negativeBottom)));
    }
    // A weight outside the span of its side (below positiveBase, above negativeBase) would
    // give a band beyond the nine shades.
    return std::clamp(level, 0, kAnalysisLevels - 1);
}

AnalysisLayout AnalysisLayout::For(const SimulatorState& state)
{
    const int n = state.inputCols * state.inputRows;
    const int half = static_cast<int>(std::trunc(n / 2.0));
    AnalysisLayout layout;
    // The first row takes the odd map: 9 components give a half of 4 and so 5 per row.
    layout.perRow = std::max(half, n - half);
    const int side = std::max(state.mapX, state.mapY);
    const double width = layout.perRow * side <= 4 ? 100.0 : 450.0;
    const double factor = n < 5 ? 1.5 : 1.0;
    const double cells = layout.perRow * side * factor;
    // Nine components on a 10 by 10 map give 450 / (5 * 10) = 9. A zero dimension would divide by
    // zero, and more than 450 cells truncate to size 0.
    layout.cellSize = cells > 0.0 ? static_cast<int>(std::trunc(width / cells)) : 0;
    return layout;
}

// The step is one cell wider than a map, which leaves a gap between maps. With perRow 5, mapX 10
// and cellSize 9, map 7 has place 1 and starts at 10 + 11 * 9 = 109.
int AnalysisLayout::Left(const SimulatorState& state, int k) const
{
    const int place = k <= perRow ? k - 1 : k - 1 - perRow;
    return 10 + place * (state.mapX + 1) * cellSize;
}

int AnalysisLayout::Top(int k) const { return k <= perRow ? 40 : 250; }

Brush AnalysisShade(int level, int printing)
{
    const auto index = static_cast<std::size_t>(std::clamp(level, 0, kAnalysisLevels - 1));
    return printing != 0 ? kPrintShades[index] : kScreenShades[index];
}

void DrawWeightAnalysis(const Simulator& sim, DrawSurface& surface)
{
    const SimulatorState& state = sim.state;
    // One scale serves all the small maps, so a colour stands for the same weights in each of
    // them.
    const AnalysisScale scale = AnalysisScale::For(state, sim.weightMap);
    surface.SetTextColour(kBlack);
    surface.SelectFont(kTitleFont);
    DrawTitle(surface, AnalysisTitle(state));

    surface.SelectFont(kLabelFont);
    DrawSmallMaps(sim, scale, surface);
    DrawScale(state.printing, surface);
}

void DescribeWeightAnalysis(const Simulator& sim, MapDescription& description)
{
    const SimulatorState& state = sim.state;
    const MapExtent extent = ActiveExtent(state);
    description.valueName = "pesos";
    for (NeuronEntry& entry : description.neurons) {
        for (int r = 0; r < extent.inputRows; ++r) {
            for (int c = 0; c < extent.inputCols; ++c) {
                // The separator depends on the text so far, so anything already in entry.value is
                // kept and the weights follow it after a comma.
                entry.value += (entry.value.empty() ? "w" : ", w")
                    + std::to_string(state.inputCols * r + c + 1) + " "
                    + FixedText(WeightOf(sim.weightMap, c, r, entry.neuron.x, entry.neuron.y), 3);
            }
        }
    }
}

} // namespace nalvor
