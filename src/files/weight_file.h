#pragma once

#include <string>

namespace nalvor {

struct Simulator;
struct SimulatorState;

// Loads the weight file named by currentFile; returns an error code, 0 on success.
[[nodiscard]] int ReadWeights(Simulator& sim);

// Writes the map to the file named by currentFile; returns an error code, 0 on success.
[[nodiscard]] int WriteWeights(Simulator& sim);

// The text that WriteWeights saves.
std::string WeightFileText(const Simulator& sim);

// Replaces the extension of currentFile by snapshotNumber and advances it, passing over the
// number that would name patternFile.
void NextSnapshotName(SimulatorState& state);

} // namespace nalvor
