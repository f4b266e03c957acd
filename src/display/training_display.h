#pragma once

namespace nalvor {

struct Simulator;
class DrawSurface;
class ViewCursor;

// The map with the patterns each neuron wins, the type legend and, while training runs,
// the training counters.
void DrawTrainingDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor);

} // namespace nalvor
