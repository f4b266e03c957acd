// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/train_iteration.h"

#include "core/simulator.h"
#include "engine/learning_rule.h"
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"
#include "engine/neuron_search.h"
#include "engine/presentation.h"

namespace nalvor {

void TrainIteration(Simulator& sim) { TrainIteration(sim, FastestVectorPath()); }

void TrainIteration(Simulator& sim, VectorPath path)
{
    SimulatorState& state = sim.state;
    ApplySchedule(state);
    const MapExtent extent = ActiveExtent(state);
    // Taken after ApplySchedule has updated the state, then held for all presentations of this
    // iteration.
    const double gain = NeighbourhoodGain(state);
    // Internal to the call, so that whoever reads the map next finds it as it always is.
    WorkingWeights working;
    CopyWorkingWeights(path, sim.weightMap, extent, working);
    NeuronDistances distances {};
    MovedNeurons moved {};
    for (int presentation = 0; presentation < extent.patternCount; ++presentation) {
        // One draw picks the pattern, then PresentPattern takes one per active component. Adding,
        // dropping or reordering draws changes every later presentation for the same seed.
        const int p = PatternOfDraw(sim.random.Next(), extent.patternCount);
        const PatternVector presented = PresentPattern(sim, extent, p);
        const ActiveComponents components =
            SelectComponents(presented, sim.patternSet.patterns[p], state.missingAbove, extent);
        MeasureNeurons(path, working, extent, components, state.distanceMeasure, distances);
        // When no neuron lies below kFarDistance, the default position stands in as the winner.
        const NeuronPosition winner =
            NearestNeuron(path, distances, extent).value_or(NeuronPosition {});
        // Per presentation, not per iteration: the counter shows the last presentation's change,
        // so only the last one measures it.
        const bool last = presentation == extent.patternCount - 1;
        // Reset each time, so a gain at or below kMinGain reports no change; the random draws
        // still go on.
        state.maxWeightChange = 0.0;
        if (gain > kMinGain) {
            state.maxWeightChange = PullDisc(path, working, extent, components,
                DiscAround(winner, extent, state.deltaSquared), gain, last, moved);
        }
    }
    // Until here sim.weightMap holds the weights from before the iteration, while each
    // presentation already searched the working copy that earlier ones had moved.
    StoreMovedWeights(working, extent, moved, sim.weightMap);
}

// Leaves the weights alone. With iteration and scheduleOrigin at 0, the first ApplySchedule yields
// epsilon0 and delta0 again, unless a floor is higher. TrainIteration does not advance iteration,
// so its caller must.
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
