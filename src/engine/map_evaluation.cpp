#include "engine/map_evaluation.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"
#include "engine/neuron_search.h"

namespace nalvor {

void EvaluateMap(Simulator& sim) { EvaluateMap(sim, FastestVectorPath()); }

void EvaluateMap(Simulator& sim, VectorPath path)
{
    const MapExtent extent = ActiveExtent(sim.state);
    WideWeights wide;
    WidenWeights(sim.weightMap, extent, wide);
    NeuronDistances distances {};
    for (int p = 0; p < extent.patternCount; ++p) {
        const PatternVector& pattern = sim.patternSet.patterns[p];
        const ActiveComponents components =
            SelectComponents(pattern, pattern, sim.state.missingAbove, extent);
        MeasureNeurons(path, wide, extent, components, sim.state.distanceMeasure, distances);
        if (const auto nearest = NearestNeuron(path, distances, extent)) {
            sim.results.patternWinner[p] = *nearest;
        }
    }
    sim.results.winnersValid = 1;
}

} // namespace nalvor
