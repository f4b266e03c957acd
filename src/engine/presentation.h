// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pattern_set.h"

namespace nalvor {

struct MapExtent;
struct Simulator;
struct SimulatorState;

// The learning rate and radius of the current iteration, held at their floors.
void ApplySchedule(SimulatorState& state);

// The floors of the schedule: epsilon and delta shrink to these and stay there.
inline constexpr double kMinEpsilon = 0.01;
inline constexpr double kMinDelta = 1.0;

// The pattern that a draw r of 0..32767 names; the top draw would name one past the last.
int PatternOfDraw(int r, int patternCount);

// Pattern p with one noise draw per active component, row fastest, missing ones included.
PatternVector PresentPattern(Simulator& sim, const MapExtent& extent, int p);

} // namespace nalvor
