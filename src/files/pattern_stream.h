// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator_state.h"
#include "files/token_reader.h"

#include <istream>

namespace nalvor {

struct Simulator;

// Loads the text of a pattern file. The whole text is checked before anything is stored: on
// any code but 0 the simulator is left exactly as it was.
[[nodiscard]] int LoadPatterns(Simulator& sim, std::istream& in);
// The same, telling where reading stopped.
[[nodiscard]] int LoadPatterns(Simulator& sim, std::istream& in, ReadPosition& stop);

} // namespace nalvor
