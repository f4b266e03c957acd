#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/weight_stream.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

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
    // Kept across inputs: a simulator is large, and a refused input must leave it as it was.
    static const auto* const fresh = new nalvor::Simulator();
    static auto* const sim = new nalvor::Simulator();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    switch (nalvor::LoadWeights(*sim, in)) {
    case nalvor::kOk:
        if (!WithinLimits(sim->state)) {
            std::abort();
        }
        *sim = *fresh;
        break;
    case nalvor::kErrMapTooLarge:
    case nalvor::kErrTooManyComponents:
    case nalvor::kErrWeightFileDamaged:
        if (!Unchanged(*sim, *fresh)) {
            std::abort();
        }
        break;
    default:
        std::abort();
    }
    return 0;
}
