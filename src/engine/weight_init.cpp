// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/weight_init.h"

#include "core/random_generator.h"
#include "core/simulator.h"
#include "engine/map_extent.h"

#include <cmath>
#include <utility>

namespace nalvor {

// Gives the active weights their starting values in place, either by a seeded random fill or by
// scaling each neuron's vector to unit length. Both clear the record of the weight file, and the
// random fill also marks weights as loaded and notes their input shape. Seeding comes before the
// draws, so the same seed, bounds and extent give the same map.
void RandomizeWeights(Simulator& sim, std::uint16_t seed)
{
    SimulatorState& state = sim.state;
    sim.random.Seed(seed);
    // Bounds in reverse order are swapped in the state itself, so the caller finds them in order
    // afterwards.
    if (state.randomLow > state.randomHigh) {
        std::swap(state.randomLow, state.randomHigh);
    }
    const MapExtent extent = ActiveExtent(state);
    const double span = state.randomHigh - state.randomLow;
    auto& weights = sim.weightMap.weights;
    // Every neuron takes its draws together, row fastest, whatever the storage order.
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            for (int col = 0; col < extent.inputCols; ++col) {
                for (int row = 0; row < extent.inputRows; ++row) {
                    const int r = sim.random.Next();
                    // The span is a double, so the division keeps its fraction. With bounds -1 and
                    // 1 the span is 2: a draw of 0 gives -1 and a draw of kRandomMax gives 1.
                    weights[col][row][x][y] =
                        static_cast<float>(span * r / kRandomMax + state.randomLow);
                }
            }
        }
    }
    state.weightsLoaded = 1;
    state.inMemory.weightShape = InputShape { state.inputCols, state.inputRows };
    state.inMemory.weightFile.clear();
}

void NormalizeWeights(Simulator& sim)
{
    // The normalised map differs from any file it came from.
    sim.state.inMemory.weightFile.clear();
    const MapExtent extent = ActiveExtent(sim.state);
    auto& weights = sim.weightMap.weights;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            double sum = 0.0;
            for (int col = 0; col < extent.inputCols; ++col) {
                for (int row = 0; row < extent.inputRows; ++row) {
                    const double w = weights[col][row][x][y];
                    sum += w * w;
                }
            }
            const double norm = std::sqrt(sum);
            // A zero vector has no direction to keep, and dividing by its norm would turn its
            // weights into NaN.
            if (norm == 0.0) {
                continue;
            }
            // A second pass, as the norm needs the whole vector first: weights 3 and 4 give a sum
            // of 25 and a norm of 5, and become 0.6 and 0.8.
            for (int col = 0; col < extent.inputCols; ++col) {
                for (int row = 0; row < extent.inputRows; ++row) {
                    weights[col][row][x][y] = static_cast<float>(weights[col][row][x][y] / norm);
                }
            }
        }
    }
}

} // namespace nalvor
