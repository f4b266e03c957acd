// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The fields of the parameter dialogs, with their defaults.
struct RandomWeightsValues
{
    float radius = 10.0F;
    float totalIterations = 220.0F;
    float learningRate = 0.4F;
    float deltaIterations = 200.0F;
    float epsilonIterations = 200.0F;
    float lowerLimit = -0.05F;
    float upperLimit = 0.05F;
    int neuronsX = 10;
    int neuronsY = 10;
    int refreshEvery = 10;
};

struct PretrainedMapValues
{
    float deltaIterations = 0.0F;
    float totalIterations = 0.0F;
    float epsilonIterations = 0.0F;
    int refreshEvery = 10;
    float learningRate = 0.0F;
    float radius = 0.0F;
};

inline constexpr int kRecallAllPatterns = 0;
inline constexpr int kRecallPatternByPattern = 1;
inline constexpr int kRecallMaxActivity = 2;

struct SaturationValues
{
    float negativeSaturation = -5.0F;
    float positiveSaturation = 5.0F;
};

// What the dialogs open with when no state is shown in them: each default is written once, in
// the records above.
inline constexpr RandomWeightsValues kRandomWeightsDefaults {};
inline constexpr PretrainedMapValues kPretrainedMapDefaults {};
inline constexpr SaturationValues kSaturationDefaults {};

} // namespace nalvor
