#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_stream.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool Unchanged(const nalvor::Simulator& sim, const nalvor::Simulator& fresh)
{
    return sim.state.inputCols == fresh.state.inputCols
        && sim.state.inputRows == fresh.state.inputRows
        && sim.state.patternCount == fresh.state.patternCount
        && sim.state.missingAbove == fresh.state.missingAbove
        && sim.state.lastPatternType == fresh.state.lastPatternType
        && sim.state.patternsLoaded == fresh.state.patternsLoaded
        && sim.patternSet.patterns == fresh.patternSet.patterns
        && sim.patternSet.patternTypes == fresh.patternSet.patternTypes;
}

bool WithinLimits(const nalvor::SimulatorState& state)
{
    return state.inputCols >= 0 && state.inputCols <= nalvor::kMaxInputCols && state.inputRows >= 0
        && state.inputRows <= nalvor::kMaxInputRows && state.patternCount >= 0
        && state.patternCount <= nalvor::kMaxPatterns && state.patternsLoaded == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept across inputs: a simulator is large, and a refused input must leave it as it was.
    static const auto* const fresh = new nalvor::Simulator();
    static auto* const sim = new nalvor::Simulator();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    switch (nalvor::LoadPatterns(*sim, in)) {
    case nalvor::kOk:
        if (!WithinLimits(sim->state)) {
            std::abort();
        }
        *sim = *fresh;
        break;
    case nalvor::kErrTooManyComponents:
    case nalvor::kErrTooManyPatterns:
    case nalvor::kErrPatternFileDamaged:
        if (!Unchanged(*sim, *fresh)) {
            std::abort();
        }
        break;
    default:
        std::abort();
    }
    return 0;
}
