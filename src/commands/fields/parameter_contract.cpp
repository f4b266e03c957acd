// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/parameter_contract.h"

#include "core/simulator_state.h"

#include <algorithm>
#include <limits>

namespace nalvor {

namespace {

// Copies the parameter dialogs' records into the simulator state and back. Reading narrows the
// state's wider values to the floats of the dialogs, while writing does no range checks and leaves
// those to the fields. The values for continued training start from the plain reading and replace
// two of its fields.
constexpr float kLeastSaturation = 1e-10F;

// A weight file may hold 1e300 for a count or a rate; beyond the float range the nearest float
// is shown, and the dialog's range refuses it.
float NarrowedToFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

} // namespace

void ApplyRandomWeightsValues(SimulatorState& state, const RandomWeightsValues& values)
{
    state.delta0 = values.radius;
    // The cast drops the fraction, so 220.7 gives 220. The value must fit an int, which the
    // iterations range of 1 to 1000 ensures for a checked field.
    state.totalIterations = static_cast<int>(values.totalIterations);
    state.epsilon0 = values.learningRate;
    state.epsilonIterations = values.epsilonIterations;
    state.deltaIterations = values.deltaIterations;
    state.mapX = values.neuronsX;
    state.mapY = values.neuronsY;
    state.randomLow = values.lowerLimit;
    state.randomHigh = values.upperLimit;
    state.refreshEvery = values.refreshEvery;
}

PretrainedMapValues PretrainedValuesFrom(const SimulatorState& state)
{
    PretrainedMapValues values;
    values.deltaIterations = NarrowedToFloat(state.deltaIterations);
    values.totalIterations = static_cast<float>(state.totalIterations);
    values.epsilonIterations = NarrowedToFloat(state.epsilonIterations);
    values.refreshEvery = state.refreshEvery;
    // Reading takes the current epsilon and delta, but ApplyPretrainedValues writes epsilon0 and
    // delta0. Showing the values and applying them unchanged thus makes the current rate and
    // radius the initial ones.
    values.learningRate = NarrowedToFloat(state.epsilon);
    values.radius = NarrowedToFloat(state.delta);
    return values;
}

void ApplyPretrainedValues(SimulatorState& state, const PretrainedMapValues& values)
{
    state.deltaIterations = values.deltaIterations;
    state.totalIterations = static_cast<int>(values.totalIterations);
    state.epsilonIterations = values.epsilonIterations;
    state.refreshEvery = values.refreshEvery;
    state.epsilon0 = values.learningRate;
    state.delta0 = values.radius;
}

PretrainedMapValues ContinuedTrainingValuesFrom(const SimulatorState& state)
{
    PretrainedMapValues values = PretrainedValuesFrom(state);
    // With 200 epsilon iterations this proposes 220. The sum is made in double and narrowed
    // afterwards.
    values.totalIterations = NarrowedToFloat(state.epsilonIterations + 20.0);
    values.refreshEvery = kPretrainedMapDefaults.refreshEvery;
    return values;
}

void ApplySaturationValues(SimulatorState& state, const SaturationValues& values)
{
    // The field's range admits 0, which becomes 1e-10 here; 5 stays as it is.
    state.positiveSaturation = values.positiveSaturation <= kLeastSaturation
        ? kLeastSaturation
        : values.positiveSaturation;
    // The mirror case: 0 becomes -1e-10 and -5 is kept.
    state.negativeSaturation = values.negativeSaturation >= -kLeastSaturation
        ? -kLeastSaturation
        : values.negativeSaturation;
}

} // namespace nalvor
