// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine_results.h"
#include "engine/neuron_kernels.h"

namespace nalvor {

struct MapExtent;
struct SimulatorState;

// The learning rule of one presentation, in one place: which neurons around the winner learn
// (the neighbourhood) and how much of the way to the pattern each one moves (the gain). The
// schedule that shrinks epsilon and delta is ApplySchedule (presentation.h); the move itself,
// w += gain * (x - w) on every component the pattern has, is PullDisc (neuron_kernels.h).

// The neighbourhood: the neurons within squared grid distance deltaSquared of the winner, line
// by line.
DiscLines DiscAround(NeuronPosition winner, const MapExtent& extent, double deltaSquared);

// The gain of every neuron of the neighbourhood.
double NeighbourhoodGain(const SimulatorState& state);

// A presentation whose gain is this small or smaller moves no weight. The schedule's floor of
// 0.01 for epsilon keeps every gain above it; the guard states the rule, not a case that occurs.
inline constexpr double kMinGain = 1e-6;

} // namespace nalvor
