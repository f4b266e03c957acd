// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/map_match.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "files/file_path.h"
#include "files/saved_weights.h"
#include "files/weight_stream.h"

#include <fstream>
#include <memory>

namespace nalvor {

// Compares maps by shape and then weight by weight, with exact float equality. Rounding the
// expected side as a save does lets a map in memory be matched with one read from a file.
bool SameShape(const SimulatorState& a, const SimulatorState& b)
{
    return a.mapX == b.mapX && a.mapY == b.mapY && a.inputCols == b.inputCols
        && a.inputRows == b.inputRows;
}

bool SameWeights(const WeightMap& expected, const Simulator& sim, bool roundAsSaved)
{
    // Only sim's extent is walked, so a difference in shape goes unnoticed here; callers that need
    // equal shapes test SameShape too.
    const MapExtent extent = ActiveExtent(sim.state);
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    const float before = expected.weights[col][row][x][y];
                    if ((roundAsSaved ? WeightAsSaved(before) : before)
                        != sim.weightMap.weights[col][row][x][y]) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

bool FileHoldsMap(const Simulator& sim, const std::string& path)
{
    std::ifstream in;
    if (path.empty() || !OpenForReading(in, path)) {
        return false;
    }
    // A scratch copy: the reader changes the dimensions it finds.
    const auto saved = std::make_unique<Simulator>(sim);
    // The order matters: the copy's shape is known only after loading, and SameWeights walks the
    // copy's extent, so it must first equal sim's.
    return LoadWeights(*saved, in) == 0 && SameShape(saved->state, sim.state)
        && SameWeights(sim.weightMap, *saved, true);
}

} // namespace nalvor
