// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct ReadPosition;

// Loads the weight file named by currentFile; returns an error code, 0 on success. When the
// file cannot be opened, errno tells why.
[[nodiscard]] int ReadWeights(Simulator& sim);
// The same, telling where reading stopped.
[[nodiscard]] int ReadWeights(Simulator& sim, ReadPosition& stop);

// Writes the map to the file named by currentFile; returns an error code, 0 on success. When
// the system refuses the file, errno tells why.
[[nodiscard]] int WriteWeights(Simulator& sim);

// The text that WriteWeights saves.
std::string WeightFileText(const Simulator& sim);

// Replaces the extension of currentFile by snapshotNumber and advances it, passing over the
// number that would name patternFile.
void NextSnapshotName(SimulatorState& state);

} // namespace nalvor
