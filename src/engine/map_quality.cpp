#include "engine/map_quality.h"

#include "core/simulator.h"
#include "engine/map_evaluation.h"
#include "engine/pattern_distance.h"

namespace nalvor {

namespace {

constexpr double kFarAway = 1e10;
// Squared grid distance of a diagonal neighbour.
constexpr int kNeighbourD2 = 2;

struct TwoNearest
{
    NeuronPosition first;
    NeuronPosition second;
    bool hasSecond = false;
};

// The same search as the map evaluation's, keeping the runner-up as well.
TwoNearest FindTwoNearest(const Simulator& sim, int p)
{
    const PatternVector& pattern = sim.patternSet.patterns[static_cast<std::size_t>(p)];
    TwoNearest nearest;
    double best = kFarAway;
    double runnerUp = kFarAway;
    // Strictly smaller keeps the earlier neuron in scan order on ties.
    for (int x = 0; x < sim.state.mapX; ++x) {
        for (int y = 0; y < sim.state.mapY; ++y) {
            const double distance = PatternDistance(sim, pattern, p, x, y);
            if (distance < best) {
                nearest.second = nearest.first;
                runnerUp = best;
                nearest.first = { x, y };
                best = distance;
            } else if (distance < runnerUp) {
                nearest.second = { x, y };
                runnerUp = distance;
            }
        }
    }
    nearest.hasSecond = runnerUp < kFarAway;
    return nearest;
}

bool Adjacent(NeuronPosition a, NeuronPosition b)
{
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return dx * dx + dy * dy <= kNeighbourD2;
}

} // namespace

MapQuality MeasureMapQuality(Simulator& sim)
{
    EvaluateMap(sim);
    return { QuantizationError(sim), TopographicError(sim) };
}

double QuantizationError(const Simulator& sim)
{
    const int count = sim.state.patternCount;
    if (count <= 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (int p = 0; p < count; ++p) {
        const auto index = static_cast<std::size_t>(p);
        const NeuronPosition winner = sim.results.patternWinner[index];
        sum += PatternDistance(sim, sim.patternSet.patterns[index], p, winner.x, winner.y);
    }
    return sum / count;
}

double TopographicError(const Simulator& sim)
{
    const int count = sim.state.patternCount;
    if (count <= 0) {
        return 0.0;
    }
    int errors = 0;
    for (int p = 0; p < count; ++p) {
        const TwoNearest nearest = FindTwoNearest(sim, p);
        if (nearest.hasSecond && !Adjacent(nearest.first, nearest.second)) {
            ++errors;
        }
    }
    return static_cast<double>(errors) / count;
}

} // namespace nalvor
