// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The last line of the training counters, and the height of their font.
inline constexpr int kLastCounterLine = 440;
inline constexpr int kCounterLineHeight = 15;

struct Simulator;
struct MapDescription;
class DrawSurface;

// The map with the patterns each neuron wins, the type legend and, while training runs,
// the training counters.
void DrawTrainingDisplay(const Simulator& sim, DrawSurface& surface);
void DescribeTrainingDisplay(const Simulator& sim, MapDescription& description);

} // namespace nalvor
