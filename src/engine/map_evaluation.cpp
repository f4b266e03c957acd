#include "engine/map_evaluation.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/pattern_distance.h"

namespace nalvor {

void EvaluateMap(Simulator& sim)
{
    const MapExtent extent = ActiveExtent(sim.state);
    for (int p = 0; p < extent.patternCount; ++p) {
        const PatternVector& pattern = sim.patternSet.patterns[p];
        double best = 1e10;
        for (int x = 0; x < extent.mapX; ++x) {
            for (int y = 0; y < extent.mapY; ++y) {
                const double dist = PatternDistance(sim, pattern, p, x, y);
                if (dist < best) {
                    best = dist;
                    sim.results.patternWinner[p] = { x, y };
                }
            }
        }
    }
    sim.results.winnersValid = 1;
}

} // namespace nalvor
