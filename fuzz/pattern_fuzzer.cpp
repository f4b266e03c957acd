// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pattern_stream.h"
#include "reader_check.h"

#include <cstdint>

namespace {

// Compares the input size, the pattern counts and flags, and both pattern containers. A field that
// LoadPatterns comes to fill must be added here, or a refusal that leaves it changed goes
// unnoticed.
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

// An accepted file may hold 0 patterns, but an input size of 0 columns or rows breaks the
// contract.
bool WithinLimits(const nalvor::SimulatorState& state)
{
    return state.inputCols >= 1 && state.inputCols <= nalvor::kMaxInputCols && state.inputRows >= 1
        && state.inputRows <= nalvor::kMaxInputRows && state.patternCount >= 0
        && state.patternCount <= nalvor::kMaxPatterns && state.patternsLoaded == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nalvor::fuzz::CheckReader(data, size,
        { nalvor::LoadPatterns,
            { nalvor::kErrTooManyComponents, nalvor::kErrTooManyPatterns,
                nalvor::kErrPatternFileDamaged },
            WithinLimits, Unchanged });
    // A refused input returns 0 as well, because a broken promise ends the process inside
    // CheckReader.
    return 0;
}
