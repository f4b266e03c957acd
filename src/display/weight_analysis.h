// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"
#include "engine/neuron_search.h"

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct WeightMap;
struct MapDescription;

inline constexpr int kAnalysisLevels = 9;
// The shade of the largest weights, and of a zero weight between four shades on either side.
inline constexpr int kTopAnalysisLevel = kAnalysisLevels - 1;
inline constexpr int kZeroAnalysisLevel = 4;

// The weight range that the nine shades span, bounded by the saturations.
struct AnalysisScale
{
    double minWeight = kFarDistance;
    double maxWeight = -kFarDistance;
    double positiveTop = 0.0;
    double negativeBottom = 0.0;
    double positiveBase = 0.0;
    double negativeBase = 0.0;

    static AnalysisScale For(const SimulatorState& state, const WeightMap& weightMap);
    // 0 (blue, most negative) to 8 (red, most positive); 4 is zero.
    int Level(double v) const;
};

// Where the small map of each input component goes.
struct AnalysisLayout
{
    int perRow = 0;
    int cellSize = 0;

    static AnalysisLayout For(const SimulatorState& state);
    // k counts the small maps from 1.
    int Left(const SimulatorState& state, int k) const;
    int Top(int k) const;
};

Brush AnalysisShade(int level, int printing);

// One intensity map per input component, blue for negative and red for positive weights.
void DrawWeightAnalysis(const Simulator& sim, DrawSurface& surface);
// Every neuron's weights, w1 first, as the small maps number them.
void DescribeWeightAnalysis(const Simulator& sim, MapDescription& description);

} // namespace nalvor
