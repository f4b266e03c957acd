// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "display/draw_surface.h"

#include <optional>

namespace nalvor {

struct Simulator;
struct SimulatorState;

inline constexpr int kRecallLevels = 8;

// The shade level 0 (far) to 7 (at the pattern) of a neuron at distance d from the pattern.
int RecallLevel(double distance);

Brush RecallShade(int level, int printing);

// Whether currentPattern names a loaded pattern, which the display then presents.
bool RecallPatternShown(const SimulatorState& state);

// The neuron nearest to the current pattern, the first in scan order on ties; none when no
// pattern is shown or no neuron is nearer than kFarDistance. A paint records it in
// patternWinner before the display draws.
std::optional<NeuronPosition> RecallWinner(const Simulator& sim);

// Every neuron shaded by its distance from the current pattern, and the pattern's number on
// the winner that patternWinner holds.
void DrawRecallDisplay(const Simulator& sim, DrawSurface& surface);

} // namespace nalvor
