// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// One step of the run cycle for the current runState.
void RunCycleStep(Simulator& sim, ShellUi& ui);

} // namespace nalvor
