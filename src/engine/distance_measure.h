// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator_state.h"

#include <cmath>

namespace nalvor {

// One component's share of a distance in the measure, and the distance that the summed shares
// give: the sum itself for Manhattan, its square root for Euclidean, 0 for any other measure.
inline double DistanceTerm(int distanceMeasure, double difference)
{
    return distanceMeasure == kDistanceEuclidean ? difference * difference : std::fabs(difference);
}

inline double DistanceOfSum(int distanceMeasure, double sum)
{
    switch (distanceMeasure) {
    case kDistanceManhattan:
        return sum;
    case kDistanceEuclidean:
        return std::sqrt(sum);
    default:
        return 0.0;
    }
}

} // namespace nalvor
