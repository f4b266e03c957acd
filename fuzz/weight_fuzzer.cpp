// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/weight_stream.h"
#include "reader_check.h"

#include <cstdint>

namespace {

// Equality is exact, with no tolerance, since a refusal must leave the values alone rather than
// near. CheckReader does not reset the simulator after a refusal, so a change missed here would
// carry over into the next input.
bool Unchanged(const nalvor::Simulator& sim, const nalvor::Simulator& fresh)
{
    const nalvor::SimulatorState& s = sim.state;
    const nalvor::SimulatorState& f = fresh.state;
    return s.mapX == f.mapX && s.mapY == f.mapY && s.inputCols == f.inputCols
        && s.inputRows == f.inputRows && s.epsilon == f.epsilon && s.delta == f.delta
        && s.delta0 == f.delta0 && s.epsilon0 == f.epsilon0
        && s.deltaIterations == f.deltaIterations && s.epsilonIterations == f.epsilonIterations
        && s.weightsLoaded == f.weightsLoaded && sim.weightMap.weights == fresh.weightMap.weights;
}

// CheckReader asks this after kOk and before it resets the simulator. The map and input sizes are
// checked from 1 up to their maxima; epsilon, delta and the iteration values are not judged here.
bool WithinLimits(const nalvor::SimulatorState& state)
{
    return state.mapX >= 1 && state.mapX <= nalvor::kMaxMapX && state.mapY >= 1
        && state.mapY <= nalvor::kMaxMapY && state.inputCols >= 1
        && state.inputCols <= nalvor::kMaxInputCols && state.inputRows >= 1
        && state.inputRows <= nalvor::kMaxInputRows && state.weightsLoaded == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nalvor::fuzz::CheckReader(data, size,
        { nalvor::LoadWeights,
            { nalvor::kErrMapTooLarge, nalvor::kErrTooManyComponents,
                nalvor::kErrWeightFileDamaged },
            WithinLimits, Unchanged });
    return 0;
}
