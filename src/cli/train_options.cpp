// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/train_options.h"

#include "cli/command_syntax.h"
#include "cli/option_values.h"

namespace nalvor {

// Fills a RandomWeightsValues from the command line, with the fallbacks taken from a freshly
// constructed one, so the defaults are kept in that type alone. Errors are not tested here: the
// caller asks the reader's Failed once its own options are read too, and must not use the values
// before that.
RandomWeightsValues ReadTrainOptions(OptionReader& read)
{
    const RandomWeightsValues defaults;
    RandomWeightsValues values;
    values.radius = read.Float(option::kRadius, defaults.radius, kRadiusRange);
    values.totalIterations =
        read.Count(option::kIterations, defaults.totalIterations, kIterationsRange);
    values.learningRate =
        read.Float(option::kLearningRate, defaults.learningRate, kLearningRateRange);
    values.deltaIterations =
        read.Float(option::kDeltaIterations, defaults.deltaIterations, kIterationsRange);
    values.epsilonIterations =
        read.Float(option::kEpsilonIterations, defaults.epsilonIterations, kIterationsRange);
    values.lowerLimit = read.Float(option::kLower, defaults.lowerLimit, kLowerLimitRange);
    values.upperLimit = read.Float(option::kUpper, defaults.upperLimit, kUpperLimitRange);
    // One option gives both sides of the map, so the two defaults go in as a pair and the result
    // is split afterwards.
    const MapSize map =
        read.Size(option::kMap, { defaults.neuronsX, defaults.neuronsY }, kNeuronsRange);
    values.neuronsX = map.x;
    values.neuronsY = map.y;
    return values;
}

} // namespace nalvor
