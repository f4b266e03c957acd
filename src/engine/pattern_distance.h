#pragma once

#include "core/pattern_set.h"

namespace nalvor {

struct Simulator;
struct SimulatorState;

// Distance between v and neuron (x, y), skipping the components that stored pattern p lacks.
double PatternDistance(const Simulator& sim, const PatternVector& v, int p, int x, int y);

double NeighbourhoodFactor(const SimulatorState& state, double d2);

} // namespace nalvor
