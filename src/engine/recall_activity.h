#pragma once

namespace nalvor {

struct Simulator;

// For every neuron, the nearest pattern and one it cannot tell apart from it; reads the
// weight file in currentFile first when no weights are loaded.
void ComputeActivity(Simulator& sim);

} // namespace nalvor
