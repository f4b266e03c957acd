// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/saved_map_quality.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "files/map_save.h"
#include "files/saved_weights.h"

#include <cmath>
#include <memory>

namespace nalvor {

std::optional<MapQuality> SavedMapQuality(const Simulator& sim)
{
    return SavedMapQuality(sim, sim.weightMap);
}

// Rounds a separate copy of the active weights and measures that, so neither sim nor the given
// weights change. The dimension check comes first, before anything is allocated.
std::optional<MapQuality> SavedMapQuality(const Simulator& sim, const WeightMap& weights)
{
    if (!SavableDimensions(sim.state)) {
        return std::nullopt;
    }
    const MapExtent extent = ActiveExtent(sim.state);
    const auto saved = std::make_unique<WeightMap>();
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    const float weight = weights.weights[col][row][x][y];
                    // The reader refuses a weight that is not finite.
                    if (!std::isfinite(weight)) {
                        // One such weight inside the active extent gives up the whole measurement;
                        // weights outside it are not looked at.
                        return std::nullopt;
                    }
                    // Seven decimals remain: 0.12345678 becomes the float nearest to 0.1234568.
                    saved->weights[col][row][x][y] = WeightAsSaved(weight);
                }
            }
        }
    }
    return MeasureMapQuality(sim, *saved);
}

} // namespace nalvor
