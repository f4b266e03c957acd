#pragma once

#include "engine/vector_path.h"

namespace nalvor {

struct Simulator;

// Finds the winning neuron of every loaded pattern.
void EvaluateMap(Simulator& sim);

// The same on the given path, which the processor must support.
void EvaluateMap(Simulator& sim, VectorPath path);

} // namespace nalvor
