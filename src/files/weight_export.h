// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

struct Simulator;

// Writes every neuron's weight vector as one pattern of type 0 to the file named by currentFile.
[[nodiscard]] int WriteWeightsAsPatterns(const Simulator& sim);

// The text WriteWeightsAsPatterns writes.
std::string WeightsAsPatternsText(const Simulator& sim);

} // namespace nalvor
