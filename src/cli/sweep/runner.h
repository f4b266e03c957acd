// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/sweep/row.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace nalvor {

struct Simulator;

// The cores this process may run on, at least 1.
int AvailableCores();

// The run as train carries it out on sim, which holds the loaded patterns.
void TrainSweepRun(Simulator& sim, const SweepRun& run);

// Trains every run on its own copy of loaded (the patterns read, nothing trained) and measures
// its map as saved. jobs threads share the runs, each with a simulator of its own and nothing
// else but loaded, which none of them changes: the rows are the same, in the order of runs,
// for any number of jobs. progress is called on the calling thread with the number of runs
// done, whenever that number grows.
std::vector<SweepRow> RunSweep(const Simulator& loaded, const std::vector<SweepRun>& runs, int jobs,
    const std::function<void(std::size_t done)>& progress);

} // namespace nalvor
