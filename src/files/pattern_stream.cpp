// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pattern_stream.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/token_reader.h"

#include <memory>

namespace nalvor {

namespace {

// The three numbers that open a pattern file, in the order they are read. They stay here, apart
// from the simulator's own counts, until the rest of the text has been read.
struct PatternHeader
{
    int inputCols = 0;
    int inputRows = 0;
    int patternCount = 0;
};

// ReadRecords uses these counts as index bounds without checking them again, so this has to pass
// first. The upper limits are tested before the lower ones: a header with 0 columns and too many
// patterns gives kErrTooManyPatterns. A patternCount of 0 is accepted.
int CheckHeader(const PatternHeader& header)
{
    if (header.inputCols > kMaxInputCols || header.inputRows > kMaxInputRows) {
        return kErrTooManyComponents;
    }
    if (header.patternCount > kMaxPatterns) {
        return kErrTooManyPatterns;
    }
    // Patterns of no component make a map whose weights no file can hold.
    if (header.inputCols < 1 || header.inputRows < 1 || header.patternCount < 0) {
        return kErrPatternFileDamaged;
    }
    return kOk;
}

// The numbers come row by row but are stored as pattern[col][row]: with 3 columns and 2 rows, the
// fourth number goes to pattern[0][1]. On false, the set is left partly filled, so it must be one
// that can be thrown away.
bool ReadRecords(TokenReader& reader, const PatternHeader& header, PatternSet& into)
{
    for (std::size_t p = 0; p < static_cast<std::size_t>(header.patternCount); ++p) {
        PatternVector& pattern = into.patterns[p];
        for (std::size_t row = 0; row < static_cast<std::size_t>(header.inputRows); ++row) {
            for (std::size_t col = 0; col < static_cast<std::size_t>(header.inputCols); ++col) {
                if (!reader.ReadFloat(pattern[col][row])) {
                    return false;
                }
            }
        }
        if (!reader.ReadInt16(into.patternTypes[p])) {
            return false;
        }
    }
    return true;
}

// The trailer is optional; a flag of 0 ends the file whatever follows it.
bool ReadTrailer(TokenReader& reader, float& missingAbove)
{
    missingAbove = kNoMissingThreshold;
    if (!reader.HasToken()) {
        return true;
    }
    int flag = 0;
    if (!reader.ReadInt16(flag)) {
        return false;
    }
    // A flag other than 0 promises a threshold, and the text is damaged without it. With 0 the
    // default set above stays.
    return flag == 0 || reader.ReadFloat(missingAbove);
}

} // namespace

int LoadPatterns(Simulator& sim, std::istream& in)
{
    ReadPosition stop;
    return LoadPatterns(sim, in, stop);
}

int LoadPatterns(Simulator& sim, std::istream& in, ReadPosition& stop)
{
    TokenReader reader(in);
    PatternHeader header;
    if (!reader.ReadInt16(header.inputCols) || !reader.ReadInt16(header.inputRows)
        || !reader.ReadInt16(header.patternCount)) {
        stop = reader.LastToken();
        return kErrPatternFileDamaged;
    }
    if (const int code = CheckHeader(header); code != kOk) {
        stop = reader.LastToken();
        return code;
    }
    // Starting from a copy of the present set means that the entries beyond the new counts keep
    // their old contents when the copy is stored back.
    auto scratch = std::make_unique<PatternSet>(sim.patternSet);
    float missingAbove = kNoMissingThreshold;
    if (!ReadRecords(reader, header, *scratch) || !ReadTrailer(reader, missingAbove)) {
        stop = reader.LastToken();
        return kErrPatternFileDamaged;
    }

    // No error code is returned from here on, so the counts, the patterns and the flags change
    // together.
    SimulatorState& state = sim.state;
    state.inputCols = header.inputCols;
    state.inputRows = header.inputRows;
    state.patternCount = header.patternCount;
    // With no patterns there is no last one to index, and lastPatternType keeps its earlier value.
    if (header.patternCount > 0) {
        state.lastPatternType =
            scratch->patternTypes[static_cast<std::size_t>(header.patternCount - 1)];
    }
    state.missingAbove = missingAbove;
    sim.patternSet = *scratch;
    state.patternsLoaded = 1;
    state.inMemory.patternShape = InputShape { header.inputCols, header.inputRows };
    // Patterns from a stream come from no file that can be named.
    state.inMemory.patternFile.clear();
    // Results marked valid until now belong to the patterns just replaced.
    sim.results.winnersValid = 0;
    sim.results.activityValid = 0;
    return kOk;
}

} // namespace nalvor
