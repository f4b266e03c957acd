// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern_types.h"

#include "core/simulator_state.h"

#include <algorithm>

namespace nalvor {

bool TypeEnabled(const SimulatorState& state, int type)
{
    // The lower bound matters too: a negative type cast to size_t would index far outside the
    // array.
    if (type >= 0 && type < kTypeFlagCount) {
        return state.typeEnabled[static_cast<std::size_t>(type)] != 0;
    }
    // Types 8 to 25 have a letter but no flag, so clearing any one flag turns them all off.
    return std::all_of(
        state.typeEnabled.begin(), state.typeEnabled.end(), [](int flag) { return flag != 0; });
}

char TypeLetter(int type)
{
    if (type >= 0 && type < static_cast<int>(kTypeLetters.size())) {
        return kTypeLetters[static_cast<std::size_t>(type)];
    }
    return '?';
}

} // namespace nalvor
