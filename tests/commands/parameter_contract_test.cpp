// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/parameter_contract.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>
#include <limits>

namespace nalvor {
namespace {

// Moves values between the parameter dialogs, which hold single floats, and the simulator state,
// which holds doubles and whole iteration counts. Going in, floats widen without being rounded
// again and iteration totals lose their fraction, so 220.9 becomes 220. Coming out, doubles are
// narrowed to float and held within its range. The expected values are therefore written as
// widened floats: 0.3F as a double is about 0.300000012, which does not equal 0.3.
TEST(ParameterContract, RandomWeightsValuesWidenAndDropTheFractionOfTheIterations)
{
    RandomWeightsValues values;
    values.totalIterations = 220.9F;
    values.learningRate = 0.3F;
    values.neuronsX = 7;
    values.neuronsY = 12;
    values.refreshEvery = 3;
    SimulatorState state;
    ApplyRandomWeightsValues(state, values);
    EXPECT_EQ(state.totalIterations, 220);
    EXPECT_EQ(state.epsilon0, static_cast<double>(0.3F));
    EXPECT_EQ(state.delta0, static_cast<double>(values.radius));
    EXPECT_EQ(state.deltaIterations, static_cast<double>(values.deltaIterations));
    EXPECT_EQ(state.epsilonIterations, static_cast<double>(values.epsilonIterations));
    EXPECT_EQ(state.randomLow, static_cast<double>(values.lowerLimit));
    EXPECT_EQ(state.randomHigh, static_cast<double>(values.upperLimit));
    EXPECT_EQ(state.mapX, 7);
    EXPECT_EQ(state.mapY, 12);
    EXPECT_EQ(state.refreshEvery, 3);
}

// The dialog shows the current rate and radius, but what is typed goes to the starting ones,
// epsilon0 and delta0. The two must not be mixed up, or a change of parameters would overwrite the
// values that training is working with.
TEST(ParameterContract, PretrainedValuesShowTheCurrentScheduleAndGoBackToItsStart)
{
    SimulatorState state;
    state.deltaIterations = 150.0;
    state.epsilonIterations = 180.0;
    state.totalIterations = 300;
    state.refreshEvery = 4;
    state.epsilon = 0.25;
    state.delta = 3.5;
    const PretrainedMapValues shown = PretrainedValuesFrom(state);
    EXPECT_EQ(shown.deltaIterations, 150.0F);
    EXPECT_EQ(shown.epsilonIterations, 180.0F);
    EXPECT_EQ(shown.totalIterations, 300.0F);
    EXPECT_EQ(shown.refreshEvery, 4);
    EXPECT_EQ(shown.learningRate, 0.25F);
    EXPECT_EQ(shown.radius, 3.5F);

    // A continued training takes the current rate and the same iterations to its limits, but not
    // the old total or refresh interval: it offers 200 instead of 300, and the default refresh
    // instead of 4.
    const PretrainedMapValues continued = ContinuedTrainingValuesFrom(state);
    EXPECT_EQ(continued.totalIterations, 200.0F);
    EXPECT_EQ(continued.refreshEvery, PretrainedMapValues {}.refreshEvery);
    EXPECT_EQ(continued.learningRate, shown.learningRate);

    PretrainedMapValues typed = shown;
    // The fraction is cut off, not rounded, so 99.6 gives 99.
    typed.totalIterations = 99.6F;
    typed.learningRate = 0.1F;
    ApplyPretrainedValues(state, typed);
    EXPECT_EQ(state.totalIterations, 99);
    EXPECT_EQ(state.epsilon0, static_cast<double>(0.1F));
    // The radius was not retyped, so the current 3.5 shown by the dialog becomes the new starting
    // radius.
    EXPECT_EQ(state.delta0, 3.5);
    EXPECT_EQ(state.deltaIterations, 150.0);
    EXPECT_EQ(state.epsilonIterations, 180.0);
    EXPECT_EQ(state.refreshEvery, 4);
    // The current rate and radius are the training's to set.
    EXPECT_EQ(state.epsilon, 0.25);
    EXPECT_EQ(state.delta, 3.5);
}

// Converting a double beyond the float range is undefined in C++, so each value has to be limited
// before it is narrowed. The sign is kept: -1e300 becomes the most negative float.
TEST(ParameterContract, ValuesBeyondTheFloatRangeShowAsTheNearestFloat)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    SimulatorState state;
    state.deltaIterations = 1e300;
    state.epsilonIterations = -1e300;
    state.epsilon = 1e300;
    // Just above the largest float, about 3.4e38, where 1e300 is far beyond it.
    state.delta = 1e39;
    const PretrainedMapValues shown = ContinuedTrainingValuesFrom(state);
    EXPECT_EQ(shown.deltaIterations, kLargest);
    EXPECT_EQ(shown.epsilonIterations, -kLargest);
    // The test sets no total, and a whole iteration count could not reach this value, so the total
    // offered here is worked out from other fields of the state.
    EXPECT_EQ(shown.totalIterations, -kLargest);
    EXPECT_EQ(shown.learningRate, kLargest);
    EXPECT_EQ(shown.radius, kLargest);
}

// The negative saturation may come no nearer to zero than -1e-10, and the positive one no nearer
// than 1e-10. A value of the wrong sign is moved to its own limit and the pair is not swapped, so
// 3 and -3 become -1e-10 and 1e-10. Values at the limit or beyond it, such as -2e-10, stay as
// typed.
TEST(ParameterContract, SaturationsStayAwayFromZeroInSinglePrecision)
{
    struct Case
    {
        SaturationValues typed;
        // The limits are written as floats because the state must hold 1e-10F, which differs from
        // the double 1e-10.
        SaturationValues kept;
    };
    const Case cases[] = {
        { { -5.0F, 5.0F }, { -5.0F, 5.0F } },
        { { 0.0F, 0.0F }, { -1e-10F, 1e-10F } },
        { { 3.0F, -3.0F }, { -1e-10F, 1e-10F } },
        { { -1e-10F, 1e-10F }, { -1e-10F, 1e-10F } },
        { { -2e-10F, 2e-10F }, { -2e-10F, 2e-10F } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.typed.negativeSaturation << ' ' << c.typed.positiveSaturation);
        SimulatorState state;
        ApplySaturationValues(state, c.typed);
        EXPECT_EQ(state.negativeSaturation, c.kept.negativeSaturation);
        EXPECT_EQ(state.positiveSaturation, c.kept.positiveSaturation);
    }
}

} // namespace
} // namespace nalvor
