#pragma once

namespace nalvor {

struct Simulator;
class DrawSurface;

// The map with the patterns each neuron wins, the type legend and, while training runs,
// the training counters.
void DrawTrainingDisplay(const Simulator& sim, DrawSurface& surface);

} // namespace nalvor
