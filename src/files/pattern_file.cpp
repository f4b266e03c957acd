// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/pattern_file.h"

#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/file_path.h"
#include "files/import/record.h"
#include "files/pattern_stream.h"

#include <fstream>

namespace nalvor {

int ReadPatterns(Simulator& sim)
{
    ReadPosition stop;
    return ReadPatterns(sim, stop);
}

int ReadPatterns(Simulator& sim, ReadPosition& stop)
{
    std::ifstream in;
    if (!OpenForReading(in, sim.state.currentFile)) {
        return kErrPatternFileMissing;
    }
    const int code = LoadPatterns(sim, in, stop);
    if (code != kOk) {
        // Returned before the steps below, so a refused file does not reach the changes to
        // inMemory.patternFile and the labels.
        return code;
    }
    sim.state.inMemory.patternFile = sim.state.currentFile;
    // The names of another file's patterns would name these wrongly.
    if (sim.labels.patternFile != sim.state.currentFile) {
        sim.labels = {};
    }
    // Set last, since the reset above would empty it. It is looked up after each successful load,
    // so reading the same file again keeps its labels but takes the component names anew.
    sim.labels.components =
        ComponentNamesBeside(sim.state.currentFile, sim.state.inputCols, sim.state.inputRows);
    return code;
}

} // namespace nalvor
