// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

struct SimulatorState;

inline constexpr std::string_view kTypeLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Whether patterns of this type take part in a display. A code without a flag of its own
// takes part only when every flag is set, which is how the commands always leave them.
bool TypeEnabled(const SimulatorState& state, int type);

// The letter of a type code, or '?' for a code that has none.
char TypeLetter(int type);

} // namespace nalvor
