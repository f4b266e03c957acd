// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/vector_path.h"

#include <cstdint>

namespace nalvor {

struct Simulator;

// One training iteration: the schedule, then patternCount random presentations.
void TrainIteration(Simulator& sim);

// The same on the given path, which the processor must support.
void TrainIteration(Simulator& sim, VectorPath path);

// The start of a training run: schedule at its initial values and the generator seeded.
void BeginTrainingRun(Simulator& sim, std::uint16_t seed);

} // namespace nalvor
