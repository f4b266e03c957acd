// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_engine.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/map_quality.h"
#include "engine/presentation.h"
#include "files/weight_file.h"
#include "reference_rule.h"

#include <cmath>

namespace nalvor::reference {
namespace {

// Scans x in the outer loop and y in the inner one and accepts only a strictly smaller distance,
// so on a tie the first neuron in that order wins: (1, 3) comes before (2, 0). The presented
// values are measured, while p only selects the mask. If no distance is below 1e10, the
// default-constructed position is returned.
NeuronPosition FindWinner(
    const Simulator& sim, const MapExtent& extent, const PatternVector& presented, int p)
{
    double best = 1e10;
    NeuronPosition winner;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const double dist = PatternDistance(sim, presented, p, x, y);
            if (dist < best) {
                best = dist;
                winner = { x, y };
            }
        }
    }
    return winner;
}

// Moves the weights of the neurons near the winner towards the presented values, by a gain that
// depends only on the grid distance.
void UpdateNeighbourhood(Simulator& sim, const MapExtent& extent, const PatternVector& presented,
    int p, NeuronPosition winner)
{
    SimulatorState& state = sim.state;
    const PatternVector& mask = sim.patternSet.patterns[p];
    auto& weights = sim.weightMap.weights;
    // Cleared for each presentation, so after an iteration it holds the largest change of the last
    // presentation, not of the whole iteration.
    state.maxWeightChange = 0.0;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const int d2 = (y - winner.y) * (y - winner.y) + (x - winner.x) * (x - winner.x);
            const double gain = state.epsilon * NeighbourhoodFactor(state, d2);
            // The negated test also skips a NaN gain. With a positive epsilon the ring's factor of
            // -0.4 gives a negative gain, so neurons in the ring are skipped as well and only the
            // disc learns.
            if (!(gain > 1e-6)) {
                continue;
            }
            for (int col = 0; col < extent.inputCols; ++col) {
                for (int row = 0; row < extent.inputRows; ++row) {
                    // The stored pattern decides what is missing, as it does in PatternDistance,
                    // so a component that was not measured is not learned either.
                    if (mask[col][row] > state.missingAbove) {
                        continue;
                    }
                    float& w = weights[col][row][x][y];
                    // Difference and product are taken in double and rounded to float once, on
                    // storing. Rounding earlier could change the last bit, which the comparison
                    // with the engine would show.
                    const double change = (static_cast<double>(presented[col][row]) - w) * gain;
                    w = static_cast<float>(w + change);
                    // Compares the unrounded double change, not the difference between the stored
                    // floats.
                    if (std::fabs(change) > state.maxWeightChange) {
                        state.maxWeightChange = std::fabs(change);
                    }
                }
            }
        }
    }
}

} // namespace

// The schedule comes first because the update reads the epsilon and deltaSquared it sets. There
// are as many presentations as patterns, but each is drawn anew, so one pattern may come up twice
// and another not at all.
void TrainIteration(Simulator& sim)
{
    ApplySchedule(sim.state);
    const MapExtent extent = ActiveExtent(sim.state);
    for (int presentation = 0; presentation < extent.patternCount; ++presentation) {
        // One number is drawn for the index before the pattern is presented. Another number or
        // order of draws would change which patterns follow.
        const int p = PatternOfDraw(sim.random.Next(), extent.patternCount);
        const PatternVector presented = PresentPattern(sim, extent, p);
        const NeuronPosition winner = FindWinner(sim, extent, presented, p);
        UpdateNeighbourhood(sim, extent, presented, p, winner);
    }
}

// Finds each stored pattern's winner, without the noise of a presentation and with the same tie
// rule as FindWinner.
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
                    // Written only when a distance beats the best so far, so a pattern with no
                    // distance below 1e10 keeps its earlier entry.
                    sim.results.patternWinner[p] = { x, y };
                }
            }
        }
    }
    sim.results.winnersValid = 1;
}

void ComputeActivity(Simulator& sim)
{
    EngineResults& results = sim.results;
    // Reset before the weights are read, so a failed read leaves these starting values, while the
    // pattern tables stay as they were.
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
                // The extremes take in every pair before the ranking below, so a distance of 3e10
                // raises the maximum though it can never become the closest.
                if (r < results.minDistance) {
                    results.minDistance = r;
                }
                if (r > results.maxDistance) {
                    results.maxDistance = r;
                }
                // The former closest moves to second place whatever the gap; only the check after
                // the loop can remove it.
                if (r < best) {
                    second = best;
                    runnerUp = closest;
                    best = r;
                    closest = k;
                } else if (r < second) {
                    // The second distance is kept even when k itself is refused, so a later
                    // pattern has to be nearer than it to be considered.
                    second = r;
                    runnerUp = std::fabs(best - second) < discrimination ? k : kNoPattern;
                }
            }
            // Needed because the closest may have changed since the runner-up was set. A gap of
            // exactly the discrimination passes here but not in the strict test above, so 1.5 then
            // 1.0 at 0.5 keeps pattern 0.
            if (std::fabs(best - second) > discrimination) {
                runnerUp = kNoPattern;
            }
        }
    }
    results.activityValid = 1;
}

MapQuality MeasureMapQuality(const Simulator& sim)
{
    const MapExtent extent = ActiveExtent(sim.state);
    // Avoids dividing by zero below.
    if (extent.patternCount == 0) {
        return {};
    }
    double distanceSum = 0.0;
    int errors = 0;
    for (int p = 0; p < extent.patternCount; ++p) {
        const PatternVector& pattern = sim.patternSet.patterns[p];
        double best = 1e10;
        double runnerUp = 1e10;
        NeuronPosition first;
        NeuronPosition second;
        for (int x = 0; x < extent.mapX; ++x) {
            for (int y = 0; y < extent.mapY; ++y) {
                const double dist = PatternDistance(sim, pattern, p, x, y);
                // A new nearest neuron hands its former place to the second, so the two are found
                // in one pass.
                if (dist < best) {
                    second = first;
                    runnerUp = best;
                    first = { x, y };
                    best = dist;
                } else if (dist < runnerUp) {
                    second = { x, y };
                    runnerUp = dist;
                }
            }
        }
        // Measured again because best may still be its starting 1e10 if no neuron came below it.
        distanceSum += PatternDistance(sim, pattern, p, first.x, first.y);
        const int dx = first.x - second.x;
        const int dy = first.y - second.y;
        // A diagonal neighbour gives 1 + 1 = 2 and still counts as adjacent; two steps along one
        // axis give 4, an error. On a map of one neuron runnerUp stays 1e10 and no error is
        // counted.
        if (runnerUp < 1e10 && dx * dx + dy * dy > 2) {
            ++errors;
        }
    }
    return { distanceSum / extent.patternCount, static_cast<double>(errors) / extent.patternCount };
}

} // namespace nalvor::reference
