// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/token_reader.h"

#include <istream>

namespace nalvor {

struct Simulator;

// The threshold of a pattern file without one: no component counts as missing.
inline constexpr float kNoMissingThreshold = 1e35F;

// Loads the text of a pattern file. The whole text is checked before anything is stored: on
// any code but 0 the simulator is left exactly as it was.
[[nodiscard]] int LoadPatterns(Simulator& sim, std::istream& in);
// The same, telling where reading stopped.
[[nodiscard]] int LoadPatterns(Simulator& sim, std::istream& in, ReadPosition& stop);

} // namespace nalvor
