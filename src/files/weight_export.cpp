// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/weight_export.h"

#include "core/number_text.h"
#include "core/simulator.h"
#include "files/map_save.h"

#include <string>

namespace nalvor {

// Each record lists the components in the pattern file's own order, columns fastest, so that
// reading the export back yields every neuron's weight vector unchanged.
std::string WeightsAsPatternsText(const Simulator& sim)
{
    const SimulatorState& state = sim.state;
    const int neurons = state.mapX * state.mapY;
    std::string out;
    out.reserve(static_cast<std::size_t>(neurons)
            * (static_cast<std::size_t>(state.inputCols * state.inputRows) * kBytesPerWeight + 4)
        + 32);
    AppendInteger(out, state.inputCols);
    out += '\t';
    AppendInteger(out, state.inputRows);
    out += '\n';
    AppendInteger(out, neurons);
    out += "\n\n";
    for (std::size_t y = 0; y < static_cast<std::size_t>(state.mapY); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(state.mapX); ++x) {
            for (std::size_t row = 0; row < static_cast<std::size_t>(state.inputRows); ++row) {
                for (std::size_t col = 0; col < static_cast<std::size_t>(state.inputCols); ++col) {
                    AppendFixed(out, sim.weightMap.weights[col][row][x][y], kWeightDecimals);
                    out += ' ';
                }
            }
            out += "\t0\n\n";
        }
    }
    return out;
}

int WriteWeightsAsPatterns(const Simulator& sim) { return SaveMapText(sim, WeightsAsPatternsText); }

} // namespace nalvor
