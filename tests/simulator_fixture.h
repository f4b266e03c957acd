// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"
#include "core/simulator_state.h"

#include <initializer_list>
#include <memory>

namespace nalvor::test {

// A map of mapX x mapY neurons for patterns of inputCols x inputRows components.
inline void SetShape(SimulatorState& state, int mapX, int mapY, int inputCols, int inputRows)
{
    state.mapX = mapX;
    state.mapY = mapY;
    state.inputCols = inputCols;
    state.inputRows = inputRows;
}

// A simulator of that shape, its patterns and weights loaded, in which no component counts as
// missing, as a pattern file without a threshold reads; every pattern and weight 0 until given.
inline std::unique_ptr<Simulator> MakeSimulator(int mapX, int mapY, int inputCols, int inputRows)
{
    auto sim = std::make_unique<Simulator>();
    SetShape(sim->state, mapX, mapY, inputCols, inputRows);
    sim->state.missingAbove = kNoMissingThreshold;
    sim->state.patternsLoaded = 1;
    sim->state.weightsLoaded = 1;
    return sim;
}

// Pattern p's components col by col, row fastest, as a pattern file lists them; the patterns
// then count at least up to p.
inline void SetPattern(Simulator& sim, int p, std::initializer_list<float> values)
{
    auto value = values.begin();
    for (int col = 0; col < sim.state.inputCols; ++col) {
        for (int row = 0; row < sim.state.inputRows; ++row) {
            sim.patternSet.patterns[p][col][row] = *value++;
        }
    }
    if (p >= sim.state.patternCount) {
        sim.state.patternCount = p + 1;
    }
}

// Neuron (x, y)'s weights in the patterns' order.
inline void SetNeuron(Simulator& sim, int x, int y, std::initializer_list<float> values)
{
    auto value = values.begin();
    for (int col = 0; col < sim.state.inputCols; ++col) {
        for (int row = 0; row < sim.state.inputRows; ++row) {
            sim.weightMap.weights[col][row][x][y] = *value++;
        }
    }
}

inline void FillWeights(Simulator& sim, float value)
{
    for (auto& component : sim.weightMap.weights) {
        for (auto& plane : component) {
            for (auto& line : plane) {
                line.fill(value);
            }
        }
    }
}

} // namespace nalvor::test
