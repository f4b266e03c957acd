// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"

#include <initializer_list>
#include <memory>

namespace nalvor::test {

// A simulator with the given map and input shape and no missing values.
inline std::unique_ptr<Simulator> MakeSimulator(int mapX, int mapY, int inputCols, int inputRows)
{
    auto sim = std::make_unique<Simulator>();
    sim->state.mapX = mapX;
    sim->state.mapY = mapY;
    sim->state.inputCols = inputCols;
    sim->state.inputRows = inputRows;
    // High enough that ordinary test values count as present. Tests on missing values lower it,
    // for example to 5.0.
    sim->state.missingAbove = 1e35F;
    sim->state.patternsLoaded = 1;
    sim->state.weightsLoaded = 1;
    return sim;
}

// Values are given col by col, row fastest.
inline void SetPattern(Simulator& sim, int p, std::initializer_list<float> values)
{
    // The list must hold at least inputCols times inputRows values, 6 for a 3 x 2 input, because
    // its length is not checked.
    auto value = values.begin();
    for (int col = 0; col < sim.state.inputCols; ++col) {
        for (int row = 0; row < sim.state.inputRows; ++row) {
            sim.patternSet.patterns[p][col][row] = *value++;
        }
    }
    // The count only grows. Setting pattern 3 first makes it 4, so patterns 0 to 2 then take part
    // with whatever they hold.
    if (p >= sim.state.patternCount) {
        sim.state.patternCount = p + 1;
    }
}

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
    // This also fills entries outside the map, and it overwrites earlier SetNeuron calls, so it
    // has to come before them.
    for (auto& component : sim.weightMap.weights) {
        for (auto& plane : component) {
            for (auto& line : plane) {
                line.fill(value);
            }
        }
    }
}

} // namespace nalvor::test
