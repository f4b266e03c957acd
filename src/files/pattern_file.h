#pragma once

namespace nalvor {

struct Simulator;

// Loads the pattern file named by currentFile; returns an error code, 0 on success.
[[nodiscard]] int ReadPatterns(Simulator& sim);

} // namespace nalvor
