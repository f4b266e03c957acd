// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/weight_file.h"

#include "core/error_codes.h"
#include "core/number_text.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/map_save.h"
#include "files/weight_stream.h"

#include <array>
#include <fstream>
#include <string>

namespace nalvor {

namespace {

// Turns a simulator's weights into text and moves them between memory and the file named by
// currentFile. The text is one header line, then a block of weights per input component. Writing
// passes the text builder to SaveMapText, while reading opens the file and passes the stream to
// LoadWeights; both record the file name in inMemory only after kOk.
constexpr int kHeaderDecimals = 6;
// Line breaks follow the sum of the neuron's indices, not the rows of the map.
constexpr int kBreakEvery = 5;

void AppendHeader(std::string& out, const SimulatorState& state)
{
    for (const int field : { state.mapX, state.mapY, state.inputCols, state.inputRows }) {
        AppendInteger(out, field);
        out += '\t';
    }
    // Fields are told apart by position alone: epsilon precedes delta, but delta0 precedes
    // epsilon0. The deduced array type needs all six to share one type.
    const std::array reals { state.epsilon, state.delta, state.delta0, state.epsilon0,
        state.deltaIterations, state.epsilonIterations };
    for (std::size_t i = 0; i < reals.size(); ++i) {
        AppendFixed(out, reals[i], kHeaderDecimals);
        out += i + 1 < reals.size() ? '\t' : '\n';
    }
}

} // namespace

std::string WeightFileText(const Simulator& sim)
{
    const SimulatorState& state = sim.state;
    std::string out;
    out.reserve(
        static_cast<std::size_t>(state.mapX * state.mapY * state.inputCols * state.inputRows)
            * kBytesPerWeight
        + 256);
    AppendHeader(out, state);
    // Input columns vary fastest between blocks, and x varies fastest within one.
    for (std::size_t row = 0; row < static_cast<std::size_t>(state.inputRows); ++row) {
        for (std::size_t col = 0; col < static_cast<std::size_t>(state.inputCols); ++col) {
            const NeuronPlane& plane = sim.weightMap.weights[col][row];
            for (std::size_t y = 0; y < static_cast<std::size_t>(state.mapY); ++y) {
                for (std::size_t x = 0; x < static_cast<std::size_t>(state.mapX); ++x) {
                    // On a map 3 wide, y = 0 breaks before x = 0, y = 1 and y = 2 have no break,
                    // and y = 3 breaks before x = 2, where the sum is 5.
                    if ((x + y) % kBreakEvery == 0) {
                        out += '\n';
                    }
                    // The width 3 of "%3.7f" never pads: seven decimals are wider.
                    AppendFixed(out, plane[x][y], kWeightDecimals);
                    out += '\t';
                }
            }
            out += '\n';
        }
    }
    return out;
}

// For callers that need only the code; the stop position is dropped.
int ReadWeights(Simulator& sim)
{
    ReadPosition stop;
    return ReadWeights(sim, stop);
}

int ReadWeights(Simulator& sim, ReadPosition& stop)
{
    std::ifstream in;
    if (!OpenForReading(in, sim.state.currentFile)) {
        return kErrWeightFileMissing;
    }
    const int code = LoadWeights(sim, in, stop);
    if (code == kOk) {
        sim.state.inMemory.weightFile = sim.state.currentFile;
    }
    return code;
}

int WriteWeights(Simulator& sim)
{
    const int code = SaveMapText(sim, WeightFileText);
    // A failed save skips both updates, so a file that was not written is not recorded as the
    // source of the weights.
    if (code == kOk) {
        sim.state.weightsLoaded = 1;
        sim.state.inMemory.weightFile = sim.state.currentFile;
    }
    return code;
}

} // namespace nalvor
