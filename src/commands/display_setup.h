// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "core/simulator_state.h"

namespace nalvor {

struct Simulator;
struct DisplayRow;

struct DisplayChoice
{
    const DisplayRow* display = nullptr; // a row of display_table.h
    int pattern = 1; // recall, from 1
    float discrimination = kDefaultDiscrimination;
    SaturationValues saturation;
    bool print = false;
};

// Leaves the state as the window's command leaves it before the paint of that display, with
// the value that its row's parameter names: the presentation after training, a recall of one
// pattern, the maximum activity with its factor, the analysis with its saturations, and so on.
void PrepareDisplay(Simulator& sim, const DisplayChoice& choice);

} // namespace nalvor
