// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/display_setup.h"

#include "commands/fields/parameter_contract.h"
#include "core/simulator.h"
#include "display/display_table.h"

namespace nalvor {

// Brings the state to what a paint of the chosen display needs. Shared fields are reset first,
// then the row's parameter picks which value of the choice is copied in. The display pointer is
// followed unchecked, so the caller must set it.
void PrepareDisplay(Simulator& sim, const DisplayChoice& choice)
{
    SimulatorState& state = sim.state;
    state.typeEnabled.fill(1);
    state.printing = choice.print ? 1 : 0;
    state.recomputeOnPaint = 1;
    state.runState = kRunIdle;
    state.displayMode = choice.display->mode;
    switch (choice.display->parameter) {
    case DisplayParameter::None:
        break;
    case DisplayParameter::Pattern:
        // The choice counts patterns from 1, the state from 0: pattern 1 becomes index 0.
        state.currentPattern = choice.pattern - 1;
        state.runState = kRunRecall;
        break;
    case DisplayParameter::Discrimination:
        state.discrimination = choice.discrimination;
        // Activities worked out with the former factor no longer count as valid.
        sim.results.activityValid = 0;
        break;
    case DisplayParameter::Saturation:
        ApplySaturationValues(state, choice.saturation);
        break;
    }
}

} // namespace nalvor
