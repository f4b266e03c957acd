// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/map_save.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

namespace nalvor {

// Writes a map to the simulator's current file, with the text supplied by a builder function. The
// dimensions are checked before the builder is called, so it never runs on a map whose sizes are
// out of range.
bool SavableDimensions(const SimulatorState& state)
{
    return state.mapX >= 1 && state.mapX <= kMaxMapX && state.mapY >= 1 && state.mapY <= kMaxMapY
        && state.inputCols >= 1 && state.inputCols <= kMaxInputCols && state.inputRows >= 1
        && state.inputRows <= kMaxInputRows;
}

int SaveMapText(const Simulator& sim, std::string (*build)(const Simulator&))
{
    if (!SavableDimensions(sim.state)) {
        return kErrCannotWriteWeights;
    }
    DiskFileSink sink;
    // A failed replacement returns the same code as bad dimensions, so callers cannot tell the two
    // apart.
    return ReplaceFile(PathFromUtf8(sim.state.currentFile), build(sim), sink)
        ? kOk
        : kErrCannotWriteWeights;
}

} // namespace nalvor
