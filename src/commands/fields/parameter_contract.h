// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"

namespace nalvor {

struct SimulatorState;

// How the parameter dialogs' values pass to the simulator state and back; the window's commands
// and the command-line tool both go through here.

// Iterations are whole numbers in the state: a fraction typed in the dialog is dropped.
void ApplyRandomWeightsValues(SimulatorState& state, const RandomWeightsValues& values);

// The training parameters as the parameter dialog shows them, and back.
PretrainedMapValues PretrainedValuesFrom(const SimulatorState& state);
void ApplyPretrainedValues(SimulatorState& state, const PretrainedMapValues& values);

// What the dialog proposes to go on training a map just read: twenty iterations past the
// learning rate's schedule, refreshing at the default pace.
PretrainedMapValues ContinuedTrainingValuesFrom(const SimulatorState& state);

// A saturation is never 0, so that the shade scale never divides by it.
void ApplySaturationValues(SimulatorState& state, const SaturationValues& values);

} // namespace nalvor
