#include "engine/recall_activity.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/pattern_distance.h"
#include "files/weight_file.h"

#include <cmath>

namespace nalvor {

void ComputeActivity(Simulator& sim)
{
    EngineResults& results = sim.results;
    results.maxDistance = -1e10;
    results.minDistance = 1e10;
    if (sim.state.weightsLoaded == 0) {
        sim.state.lastError = ReadWeights(sim);
        if (sim.state.lastError != kOk) {
            return;
        }
    }
    const MapExtent extent = ActiveExtent(sim.state);
    const double discrimination = sim.state.discrimination;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            double best = 1e10;
            double second = 1e10;
            int& closest = results.closestPattern[x][y];
            int& runnerUp = results.secondPattern[x][y];
            closest = kNoPattern;
            runnerUp = kNoPattern;
            for (int k = 0; k < extent.patternCount; ++k) {
                const double r = PatternDistance(sim, sim.patternSet.patterns[k], k, x, y);
                if (r < results.minDistance) {
                    results.minDistance = r;
                }
                if (r > results.maxDistance) {
                    results.maxDistance = r;
                }
                if (r < best) {
                    // The pattern that loses first place becomes the runner-up untested.
                    second = best;
                    runnerUp = closest;
                    best = r;
                    closest = k;
                } else if (r < second) {
                    second = r;
                    runnerUp = std::fabs(best - second) < discrimination ? k : kNoPattern;
                }
            }
            if (std::fabs(best - second) > discrimination) {
                runnerUp = kNoPattern;
            }
        }
    }
    results.activityValid = 1;
}

} // namespace nalvor
