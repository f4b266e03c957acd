// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace nalvor {

struct Simulator;

// What the window follows of the training runs, for its learning curve, its report and the
// history of a run.
class TrainingObserver
{
public:
    virtual ~TrainingObserver() = default;

    // The random-weights command has drawn and normalised the weights from this seed.
    virtual void RandomWeightsDrawn(const Simulator& sim, std::uint16_t seed) = 0;
    // A run has begun with this seed, before its first iteration.
    virtual void RunStarted(const Simulator& sim, std::uint16_t seed) = 0;
    // Right after each TrainIteration of a run, before the iteration counter moves on.
    virtual void IterationTrained(const Simulator& sim) = 0;
    // The whole training display is redrawn with the map and the counters as they are now: at
    // the start of a run, at each of its refreshes (the counter moved on) and at its end.
    virtual void MapRefreshed(const Simulator& /*sim*/) { }
    // The abort command stops the run here, before the iterations still to go are counted.
    virtual void RunAborted(const Simulator& /*sim*/) { }
};

} // namespace nalvor
