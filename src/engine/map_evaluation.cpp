// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/map_evaluation.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/neuron_kernels.h"
#include "engine/neuron_search.h"

namespace nalvor {

namespace {

// Finds the winning neuron of each loaded pattern, or measures one pattern against all neurons, on
// a working copy of the weights. FindWinners passes the patterns through MeasurePatterns and keeps
// the nearest neuron of each; EvaluateMap then stores these winners in the simulator's results.
// The copy and the measurement must use the same vector path, since the path decides how the copy
// is stored.
void MeasureOn(const Simulator& sim, VectorPath path, const WorkingWeights& working,
    const MapExtent& extent, int p, NeuronDistances& distances)
{
    const PatternVector& pattern = sim.patternSet.patterns[static_cast<std::size_t>(p)];
    const ActiveComponents components =
        SelectComponents(pattern, pattern, sim.state.missingAbove, extent);
    MeasureNeurons(path, working, extent, components, sim.state.distanceMeasure, distances);
}

} // namespace

void EvaluateMap(Simulator& sim) { EvaluateMap(sim, FastestVectorPath()); }

void EvaluateMap(Simulator& sim, VectorPath path)
{
    PatternWinners winners;
    FindWinners(sim, path, winners);
    const int count = ActiveExtent(sim.state).patternCount;
    for (int p = 0; p < count; ++p) {
        // A pattern without a winner keeps its previous entry in the results, although
        // winnersValid is set all the same.
        if (const std::optional<NeuronPosition>& winner = winners[p]) {
            sim.results.patternWinner[p] = *winner;
        }
    }
    sim.results.winnersValid = 1;
}

void FindWinners(const Simulator& sim, VectorPath path, PatternWinners& winners)
{
    const MapExtent extent = ActiveExtent(sim.state);
    WorkingWeights working;
    CopyWorkingWeights(path, sim.weightMap, extent, working);
    // Clears entries left from an earlier use of the array, so those beyond the active patterns
    // hold none.
    winners.fill(std::nullopt);
    MeasurePatterns(path, working, extent, sim.patternSet, sim.state.missingAbove,
        sim.state.distanceMeasure, [&](int p, const NeuronDistances& distances) {
            winners[p] = NearestNeuron(path, distances, extent);
        });
}

void MeasurePattern(const Simulator& sim, int p, NeuronDistances& distances)
{
    const MapExtent extent = ActiveExtent(sim.state);
    const VectorPath path = FastestVectorPath();
    WorkingWeights working;
    CopyWorkingWeights(path, sim.weightMap, extent, working);
    MeasureOn(sim, path, working, extent, p, distances);
}

} // namespace nalvor
