// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pattern_set.h"

namespace nalvor {

struct Simulator;
struct SimulatorState;

namespace reference {

// Distance between v and neuron (x, y), skipping the components that stored pattern p lacks.
double PatternDistance(const Simulator& sim, const PatternVector& v, int p, int x, int y);

// The share of epsilon that a neuron at squared grid distance d2 from the winner learns: the
// whole of it in the disc, a pull away from the pattern in the ring around it, nothing beyond.
double NeighbourhoodFactor(const SimulatorState& state, double d2);

} // namespace reference
} // namespace nalvor
