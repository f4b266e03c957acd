#pragma once

namespace nalvor {

struct Simulator;

// Finds the winning neuron of every loaded pattern.
void EvaluateMap(Simulator& sim);

} // namespace nalvor
