// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/weight_stream.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/token_reader.h"

#include <memory>

namespace nalvor {

namespace {

// Loads a weight file's text in three steps: the ten header numbers, a check of the sizes they
// give, then the weights, which go into a scratch map. Only when all three have succeeded does
// LoadWeights copy the header and the scratch map into the simulator, so a failure part way
// changes nothing there. On failure the reader's last token is handed back as the stop position.
struct WeightHeader
{
    int mapX = 0;
    int mapY = 0;
    int inputCols = 0;
    int inputRows = 0;
    double epsilon = 0.0;
    double delta = 0.0;
    double delta0 = 0.0;
    double epsilon0 = 0.0;
    double deltaIterations = 0.0;
    double epsilonIterations = 0.0;
};

bool ReadHeader(TokenReader& reader, WeightHeader& header)
{
    // The reads follow the order of the numbers in the file, and && stops at the first that fails,
    // so no later read moves the reader on.
    return reader.ReadInt16(header.mapX) && reader.ReadInt16(header.mapY)
        && reader.ReadInt16(header.inputCols) && reader.ReadInt16(header.inputRows)
        && reader.ReadDouble(header.epsilon) && reader.ReadDouble(header.delta)
        && reader.ReadDouble(header.delta0) && reader.ReadDouble(header.epsilon0)
        && reader.ReadDouble(header.deltaIterations) && reader.ReadDouble(header.epsilonIterations);
}

// The map size is tested before the input dimensions, so a file that breaks both yields 109.
int CheckHeader(const WeightHeader& header)
{
    if (header.mapX > kMaxMapX || header.mapY > kMaxMapY) {
        return kErrMapTooLarge;
    }
    if (header.inputCols > kMaxInputCols || header.inputRows > kMaxInputRows) {
        return kErrTooManyComponents;
    }
    // Zero and negative sizes pass the upper limits above. ReadBlocks casts the sizes to
    // std::size_t, where -1 would become a huge loop bound.
    if (header.mapX < 1 || header.mapY < 1 || header.inputCols < 1 || header.inputRows < 1) {
        return kErrWeightFileDamaged;
    }
    return kOk;
}

// One block per input component, rows outermost; inside a block x runs fastest.
bool ReadBlocks(TokenReader& reader, const WeightHeader& header, WeightMap& into)
{
    for (std::size_t row = 0; row < static_cast<std::size_t>(header.inputRows); ++row) {
        for (std::size_t col = 0; col < static_cast<std::size_t>(header.inputCols); ++col) {
            // The map is indexed column first: with 3 columns the blocks fill weights[0][0],
            // weights[1][0], weights[2][0], then weights[0][1].
            NeuronPlane& plane = into.weights[col][row];
            for (std::size_t y = 0; y < static_cast<std::size_t>(header.mapY); ++y) {
                for (std::size_t x = 0; x < static_cast<std::size_t>(header.mapX); ++x) {
                    if (!reader.ReadFloat(plane[x][y])) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

int LoadWeights(Simulator& sim, std::istream& in)
{
    ReadPosition stop;
    return LoadWeights(sim, in, stop);
}

// stop is written only on failure; on success it keeps the caller's value.
int LoadWeights(Simulator& sim, std::istream& in, ReadPosition& stop)
{
    TokenReader reader(in);
    WeightHeader header;
    if (!ReadHeader(reader, header)) {
        stop = reader.LastToken();
        return kErrWeightFileDamaged;
    }
    if (const int code = CheckHeader(header); code != kOk) {
        stop = reader.LastToken();
        return code;
    }
    // Starts as a copy of the present map, so cells outside the file's sizes keep their values
    // when the whole map is copied back.
    auto scratch = std::make_unique<WeightMap>(sim.weightMap);
    if (!ReadBlocks(reader, header, *scratch)) {
        stop = reader.LastToken();
        return kErrWeightFileDamaged;
    }

    SimulatorState& state = sim.state;
    state.mapX = header.mapX;
    state.mapY = header.mapY;
    state.inputCols = header.inputCols;
    state.inputRows = header.inputRows;
    state.epsilon = header.epsilon;
    state.delta = header.delta;
    state.delta0 = header.delta0;
    state.epsilon0 = header.epsilon0;
    state.deltaIterations = header.deltaIterations;
    state.epsilonIterations = header.epsilonIterations;
    sim.weightMap = *scratch;
    state.weightsLoaded = 1;
    state.inMemory.weightShape = InputShape { header.inputCols, header.inputRows };
    // A map from a stream is held by no file that can be named.
    state.inMemory.weightFile.clear();
    // Results marked valid before the load belong to the map just replaced.
    sim.results.winnersValid = 0;
    sim.results.activityValid = 0;
    return kOk;
}

} // namespace nalvor
