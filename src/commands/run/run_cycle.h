// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// Whether the iteration n, just trained, redraws the whole map rather than its counters.
bool IsRefresh(int n, int refreshEvery, int totalIterations);

// One step of the run cycle for the current runState.
void RunCycleStep(Simulator& sim, ShellUi& ui);

} // namespace nalvor
