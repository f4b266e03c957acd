// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/draw_surface.h"

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct MapDescription;

inline constexpr int kRecallLevels = 8;

// The shade level 0 (far) to 7 (at the pattern) of a neuron at distance d from the pattern.
int RecallLevel(double distance);

Brush RecallShade(int level, int printing);

// Whether currentPattern names a loaded pattern, which the display then presents.
bool RecallPatternShown(const SimulatorState& state);

// Every neuron shaded by its distance from the current pattern, and the pattern's number on
// its winner, both as the winner search measures them: the components that the pattern lacks
// left out. The display changes nothing, so patternWinner keeps what the evaluation found.
void DrawRecallDisplay(const Simulator& sim, DrawSurface& surface);
// Its line of the pattern presented, each neuron's distance to it and the pattern on its winner.
void DescribeRecallDisplay(const Simulator& sim, MapDescription& description);

} // namespace nalvor
