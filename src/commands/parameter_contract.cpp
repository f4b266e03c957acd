/*
 * Copies training and saturation parameters between the simulator state and the plain value
 * structs that callers fill in or show. The values carry the total of iterations as a float while
 * the state keeps an int, so applying them drops any fraction. Apart from the saturations, which
 * are kept away from zero, numbers pass through unchecked.
 */
#include "commands/parameter_contract.h"

#include "core/simulator_state.h"

namespace nalvor {

namespace {

// The smallest magnitude a saturation may have, used with either sign.
constexpr float kLeastSaturation = 1e-10F;

} // namespace

void ApplyRandomWeightsValues(SimulatorState& state, const RandomWeightsValues& values)
{
    state.delta0 = values.radius;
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

// Reads epsilon and delta, while ApplyPretrainedValues writes epsilon0 and delta0, so values
// applied unchanged make the present epsilon and delta the starting ones.
PretrainedMapValues PretrainedValuesFrom(const SimulatorState& state)
{
    PretrainedMapValues values;
    values.deltaIterations = static_cast<float>(state.deltaIterations);
    values.totalIterations = static_cast<float>(state.totalIterations);
    values.epsilonIterations = static_cast<float>(state.epsilonIterations);
    values.refreshEvery = state.refreshEvery;
    values.learningRate = static_cast<float>(state.epsilon);
    values.radius = static_cast<float>(state.delta);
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
    // Twenty iterations past the epsilon schedule: 500 gives a total of 520.
    values.totalIterations = static_cast<float>(state.epsilonIterations + 20.0);
    // The struct's own default, not the state's interval.
    values.refreshEvery = PretrainedMapValues {}.refreshEvery;
    return values;
}

void ApplySaturationValues(SimulatorState& state, const SaturationValues& values)
{
    // Zero or a negative value becomes 1e-10, while 0.5 is kept.
    state.positiveSaturation = values.positiveSaturation <= kLeastSaturation
        ? kLeastSaturation
        : values.positiveSaturation;
    state.negativeSaturation = values.negativeSaturation >= -kLeastSaturation
        ? -kLeastSaturation
        : values.negativeSaturation;
}

} // namespace nalvor
