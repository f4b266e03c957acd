// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/limits.h"
#include "core/simulator_state.h"
#include "files/file_path.h"
#include "files/weight_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace nalvor {

namespace {

bool NameTheSameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return a == b || std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), error);
}

} // namespace

void NextSnapshotName(SimulatorState& state)
{
    std::string& path = state.currentFile;
    // Only the file name takes the number: a "." in a folder's name is not an extension.
    const std::size_t separator = path.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = path.find('.', nameStart);
    if (dot == std::string::npos) {
        path += '.';
    } else {
        path.erase(dot + 1);
    }
    const std::string stem = path;
    int number = std::clamp(state.snapshotNumber, 0, kInt16Max);
    // A pattern file named like a snapshot, X.0 say, is never written over by its own snapshot;
    // being one file, it takes at most one number.
    if (NameTheSameFile(stem + std::to_string(number), state.patternFile)) {
        ++number;
    }
    path = stem + std::to_string(number);
    // The last number is kept rather than wrapped, so no older snapshot is overwritten.
    state.snapshotNumber = std::min(number + 1, kInt16Max);
}

} // namespace nalvor
