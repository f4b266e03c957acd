// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/u_matrix.h"

#include "core/simulator.h"
#include "engine/distance_measure.h"
#include "engine/map_extent.h"

#include <algorithm>

namespace nalvor {

namespace {

// Measures how far each neuron's weights lie from those of its neighbours on the map, and the
// range of the results. NeuronDistance sums one term per active input component and turns the sum
// into a distance, ComputeUMatrix averages it over these steps, and UMatrixRange scans the
// finished table. The extent must stay the same between the last two, as each takes it afresh from
// the state.
constexpr std::array<NeuronPosition, 4> kNeighbourSteps { {
    { -1, 0 },
    { 1, 0 },
    { 0, -1 },
    { 0, 1 },
} };

bool OnMap(const MapExtent& extent, NeuronPosition n)
{
    return n.x >= 0 && n.x < extent.mapX && n.y >= 0 && n.y < extent.mapY;
}

} // namespace

double NeuronDistance(const Simulator& sim, NeuronPosition a, NeuronPosition b)
{
    const MapExtent extent = ActiveExtent(sim.state);
    const auto& weights = sim.weightMap.weights;
    const int measure = sim.state.distanceMeasure;
    double sum = 0.0;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            // Both weights are widened first, so the subtraction is done in double and not rounded
            // to float.
            const double d = static_cast<double>(weights[col][row][a.x][a.y])
                - static_cast<double>(weights[col][row][b.x][b.y]);
            sum += DistanceTerm(measure, d);
        }
    }
    return DistanceOfSum(measure, sum);
}

NeuronValueTable ComputeUMatrix(const Simulator& sim)
{
    const MapExtent extent = ActiveExtent(sim.state);
    NeuronValueTable values {};
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const NeuronPosition neuron { x, y };
            double sum = 0.0;
            int count = 0;
            for (const NeuronPosition step : kNeighbourSteps) {
                const NeuronPosition neighbour { x + step.x, y + step.y };
                // The map does not wrap round: on a 3 by 3 map a corner averages two distances, an
                // edge neuron three and the centre four.
                if (OnMap(extent, neighbour)) {
                    sum += NeuronDistance(sim, neuron, neighbour);
                    ++count;
                }
            }
            values[x][y] = count > 0 ? sum / count : 0.0;
        }
    }
    return values;
}

ValueRange UMatrixRange(const Simulator& sim, const NeuronValueTable& values)
{
    const MapExtent extent = ActiveExtent(sim.state);
    if (extent.mapX == 0 || extent.mapY == 0) {
        return {};
    }
    // Starts from a cell of the map, since starting from zeros would hold low at 0 even when every
    // U-value is positive. Cells beyond the extent are left out for the same reason:
    // ComputeUMatrix leaves them at 0.
    ValueRange range { values[0][0], values[0][0] };
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            range.low = std::min(range.low, values[x][y]);
            range.high = std::max(range.high, values[x][y]);
        }
    }
    return range;
}

} // namespace nalvor
