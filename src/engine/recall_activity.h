// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/vector_path.h"

namespace nalvor {

struct Simulator;

// For every neuron, the nearest pattern and one it cannot tell apart from it; reads the
// weight file in currentFile first when no weights are loaded.
void ComputeActivity(Simulator& sim);

// The same on the given path, which the processor must support.
void ComputeActivity(Simulator& sim, VectorPath path);

} // namespace nalvor
