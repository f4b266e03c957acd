// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_rule.h"

#include "core/simulator.h"
#include "engine/distance_measure.h"
#include "engine/map_extent.h"

namespace nalvor::reference {

// Adds up in double, column by column and row by row. The order matters, since adding the same
// terms in another order can change the last bit.
double PatternDistance(const Simulator& sim, const PatternVector& v, int p, int x, int y)
{
    const MapExtent extent = ActiveExtent(sim.state);
    const PatternVector& mask = sim.patternSet.patterns[p];
    const float missingAbove = sim.state.missingAbove;
    const auto& weights = sim.weightMap.weights;
    double sum = 0.0;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            // A value equal to the limit still counts as present.
            if (mask[col][row] > missingAbove) {
                continue;
            }
            const double d = static_cast<double>(v[col][row]) - weights[col][row][x][y];
            sum += DistanceTerm(sim.state.distanceMeasure, d);
        }
    }
    return DistanceOfSum(sim.state.distanceMeasure, sum);
}

double NeighbourhoodFactor(const SimulatorState& state, double d2)
{
    // The disc includes its edge and the ring excludes its own, at four times the radius: with a
    // deltaSquared of 2.25 the ring ends just before 36.
    if (d2 <= state.deltaSquared) {
        return 1.0;
    }
    if (d2 < 16.0 * state.deltaSquared) {
        return -0.4;
    }
    return 0.0;
}

} // namespace nalvor::reference
