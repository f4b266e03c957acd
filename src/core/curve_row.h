// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// One iteration of a training run: the iterations done so far in the run counting this one, the
// learning rate, radius and largest weight change of that iteration, and the errors of the map
// as a weight file saved after it holds it.
struct CurveRow
{
    int iteration = 0;
    double epsilon = 0.0;
    double delta = 0.0;
    double maxWeightChange = 0.0;
    double quantizationError = 0.0;
    double topographicError = 0.0;

    bool operator==(const CurveRow&) const = default;
};

} // namespace nalvor
