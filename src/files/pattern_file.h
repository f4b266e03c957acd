// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
struct ReadPosition;

// Loads the pattern file named by currentFile; returns an error code, 0 on success. When the
// file cannot be opened, errno tells why. The labels chosen for another pattern file are
// forgotten.
[[nodiscard]] int ReadPatterns(Simulator& sim);
// The same, telling where reading stopped.
[[nodiscard]] int ReadPatterns(Simulator& sim, ReadPosition& stop);

} // namespace nalvor
