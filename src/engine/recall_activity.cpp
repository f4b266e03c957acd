// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/recall_activity.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"
#include "engine/neuron_search.h"
#include "files/weight_file.h"

#include <algorithm>
#include <cmath>

namespace nalvor {
namespace {

// What one neuron has seen of the patterns so far.
struct Ranking
{
    double best = kFarDistance;
    double second = kFarDistance;
    int closest = kNoPattern;
    int runnerUp = kNoPattern;
};

// Keeps a neuron's two smallest distances while patterns arrive in index order. With
// discrimination 0.5 and distances 5, 3, 3.2, pattern 0 leads, pattern 1 displaces it to
// runner-up, then pattern 2 replaces that runner-up because 0.2 is below 0.5.
void RankPattern(Ranking& ranking, int k, double r, double discrimination)
{
    // Strictly less, so of equally near patterns the earliest stays closest and a later one can
    // only become runner-up.
    if (r < ranking.best) {
        // The pattern that loses first place becomes the runner-up untested.
        ranking.second = ranking.best;
        ranking.runnerUp = ranking.closest;
        ranking.best = r;
        ranking.closest = k;
    } else if (r < ranking.second) {
        ranking.second = r;
        // A new second that is too far from the best clears the runner-up, since the one it
        // replaces was farther still.
        ranking.runnerUp =
            std::fabs(ranking.best - ranking.second) < discrimination ? k : kNoPattern;
    }
}

} // namespace

void ComputeActivity(Simulator& sim) { ComputeActivity(sim, FastestVectorPath()); }

void ComputeActivity(Simulator& sim, VectorPath path)
{
    EngineResults& results = sim.results;
    // The extremes start crossed so that the first ordinary distance replaces both; without
    // patterns they stay crossed.
    results.maxDistance = -kFarDistance;
    results.minDistance = kFarDistance;
    if (sim.state.weightsLoaded == 0) {
        sim.state.lastError = ReadWeights(sim);
        // A failed read leaves the pattern tables and activityValid as they were, though the
        // extremes are already reset.
        if (sim.state.lastError != kOk) {
            return;
        }
    }
    const MapExtent extent = ActiveExtent(sim.state);
    const double discrimination = sim.state.discrimination;
    std::array<Ranking, kMaxNeurons> rankings {};
    WorkingWeights working;
    CopyWorkingWeights(path, sim.weightMap, extent, working);
    // Pattern by pattern for all neurons at once: each neuron still meets them in index order.
    MeasurePatterns(path, working, extent, sim.patternSet, sim.state.missingAbove,
        sim.state.distanceMeasure, [&](int k, const NeuronDistances& distances) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    // Both flat tables step by kMaxMapY, not by the active height, so one index
                    // serves both.
                    const double r = distances[x * kMaxMapY + y];
                    results.minDistance = std::min(results.minDistance, r);
                    results.maxDistance = std::max(results.maxDistance, r);
                    RankPattern(rankings[x * kMaxMapY + y], k, r, discrimination);
                }
            }
        });
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const Ranking& ranking = rankings[x * kMaxMapY + y];
            results.closestPattern[x][y] = ranking.closest;
            // The gap is tested again because a displaced leader was never tested, and the best
            // may have dropped since. Distances 5 then 3 with discrimination 0.5 leave pattern 0
            // as runner-up, and the gap of 2 removes it here.
            results.secondPattern[x][y] = std::fabs(ranking.best - ranking.second) > discrimination
                ? kNoPattern
                : ranking.runnerUp;
        }
    }
    results.activityValid = 1;
}

} // namespace nalvor
