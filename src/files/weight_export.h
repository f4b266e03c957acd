#pragma once

namespace nalvor {

struct Simulator;

// Writes every neuron's weight vector as one pattern of type 0 to the file named by currentFile.
[[nodiscard]] int WriteWeightsAsPatterns(const Simulator& sim);

} // namespace nalvor
