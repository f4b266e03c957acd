// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// An iteration trained elsewhere, as the engine would train it here, and applied to the map: the
// page's worker trains them while its own thread draws.
class IterationSource
{
public:
    virtual ~IterationSource() = default;
    // Gives the simulator what TrainIteration would: the weights, the schedule's values of the
    // iteration, its largest change of a weight and the generator's state.
    virtual void Train(Simulator& sim) = 0;
};

// Whether the iteration n, just trained, redraws the whole map rather than its counters.
bool IsRefresh(int n, int refreshEvery, int totalIterations);

// One step of the run cycle for the current runState.
void RunCycleStep(Simulator& sim, ShellUi& ui);

} // namespace nalvor
