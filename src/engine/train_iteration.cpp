#include "engine/train_iteration.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/pattern_distance.h"
#include "engine/pattern_draw.h"

#include <cmath>

namespace nalvor {
namespace {

constexpr double kMinEpsilon = 0.01;
constexpr double kMinDelta = 1.0;
constexpr double kNoDistance = 1e10;
constexpr double kMinGain = 1e-6;
constexpr double kNoiseScale = 3.05184e-05;

void UpdateSchedule(SimulatorState& state)
{
    state.epsilon = (state.epsilonIterations - state.iteration) * state.epsilon0
        / (state.epsilonIterations - state.scheduleOrigin);
    state.delta = (state.deltaIterations - state.iteration) * state.delta0
        / (state.deltaIterations - state.scheduleOrigin);
    if (state.epsilon <= kMinEpsilon) {
        state.epsilon = kMinEpsilon;
    }
    if (state.delta <= kMinDelta) {
        state.delta = kMinDelta;
    }
    state.deltaSquared = state.delta * state.delta;
}

PatternVector PresentPattern(Simulator& sim, const MapExtent& extent, int p)
{
    const PatternVector& pattern = sim.patternSet.patterns[p];
    PatternVector presented = pattern;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            const int r = sim.random.Next();
            presented[col][row] = static_cast<float>(
                ((r * kNoiseScale * 2) - 1) * sim.state.noiseAmplitude + pattern[col][row]);
        }
    }
    return presented;
}

NeuronPosition FindWinner(
    const Simulator& sim, const MapExtent& extent, const PatternVector& presented, int p)
{
    double best = kNoDistance;
    NeuronPosition winner;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const double dist = PatternDistance(sim, presented, p, x, y);
            // Strictly smaller keeps the first neuron in scan order on ties.
            if (dist < best) {
                best = dist;
                winner = { x, y };
            }
        }
    }
    return winner;
}

void UpdateNeighbourhood(Simulator& sim, const MapExtent& extent, const PatternVector& presented,
    int p, NeuronPosition winner)
{
    SimulatorState& state = sim.state;
    const PatternVector& mask = sim.patternSet.patterns[p];
    auto& weights = sim.weightMap.weights;
    state.maxWeightChange = 0.0;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const int d2 = (y - winner.y) * (y - winner.y) + (x - winner.x) * (x - winner.x);
            const double gain = state.epsilon * NeighbourhoodFactor(state, d2);
            if (!(gain > kMinGain)) {
                continue;
            }
            for (int col = 0; col < extent.inputCols; ++col) {
                for (int row = 0; row < extent.inputRows; ++row) {
                    if (mask[col][row] > state.missingAbove) {
                        continue;
                    }
                    float& w = weights[col][row][x][y];
                    const double change = (static_cast<double>(presented[col][row]) - w) * gain;
                    w = static_cast<float>(w + change);
                    if (std::fabs(change) > state.maxWeightChange) {
                        state.maxWeightChange = std::fabs(change);
                    }
                }
            }
        }
    }
}

} // namespace

void TrainIteration(Simulator& sim)
{
    UpdateSchedule(sim.state);
    const MapExtent extent = ActiveExtent(sim.state);
    for (int presentation = 0; presentation < extent.patternCount; ++presentation) {
        const int p = PatternOfDraw(sim.random.Next(), extent.patternCount);
        const PatternVector presented = PresentPattern(sim, extent, p);
        const NeuronPosition winner = FindWinner(sim, extent, presented, p);
        UpdateNeighbourhood(sim, extent, presented, p, winner);
    }
}

void BeginTrainingRun(Simulator& sim, std::uint16_t seed)
{
    SimulatorState& state = sim.state;
    state.epsilon = state.epsilon0;
    state.delta = state.delta0;
    state.maxWeightChange = 0.0;
    state.iteration = 0.0;
    state.scheduleOrigin = 0.0;
    state.deltaSquared = state.delta * state.delta;
    sim.random.Seed(seed);
}

} // namespace nalvor
