// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/neuron_hits.h"

#include "core/pattern_types.h"
#include "core/simulator.h"
#include "engine/map_extent.h"

#include <algorithm>

namespace nalvor {

// Counts wins per neuron by taking every pattern's winner from FindWinners, dropping those of
// disabled types and tallying the rest, then scans the active map for the totals.
NeuronHits CountHits(const Simulator& sim)
{
    const MapExtent extent = ActiveExtent(sim.state);
    NeuronHits hits;
    FindWinners(sim, FastestVectorPath(), hits.winners);
    for (int p = 0; p < extent.patternCount; ++p) {
        std::optional<NeuronPosition>& winner = hits.winners[p];
        if (!TypeEnabled(sim.state, sim.patternSet.patternTypes[p])) {
            winner.reset();
        } else if (winner) {
            // An enabled pattern without a winner is left out too, so the counts always sum to
            // patterns.
            ++hits.count[winner->x][winner->y];
            ++hits.patterns;
        }
    }
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            hits.most = std::max(hits.most, hits.count[x][y]);
            hits.emptyNeurons += hits.count[x][y] == 0 ? 1 : 0;
        }
    }
    return hits;
}

} // namespace nalvor
