#pragma once

#include "display/draw_surface.h"

namespace nalvor {

struct Simulator;

inline constexpr int kRecallLevels = 8;

// The shade level 0 (far) to 7 (at the pattern) of a neuron at distance d from the pattern.
int RecallLevel(double distance);

Brush RecallShade(int level, int printing);

// Every neuron shaded by its distance from the current pattern, the winner labelled with the
// pattern's number; records that winner in patternWinner.
void DrawRecallDisplay(Simulator& sim, DrawSurface& surface);

} // namespace nalvor
