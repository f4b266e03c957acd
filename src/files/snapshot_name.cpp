#include "core/limits.h"
#include "core/simulator_state.h"
#include "files/weight_file.h"

#include <algorithm>
#include <string>

namespace nalvor {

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
    const int number = std::clamp(state.snapshotNumber, 0, kInt16Max);
    path += std::to_string(number);
    // The last number is kept rather than wrapped, so no older snapshot is overwritten.
    state.snapshotNumber = std::min(number + 1, kInt16Max);
}

} // namespace nalvor
