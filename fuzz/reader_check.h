// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error_codes.h"
#include "core/simulator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <istream>
#include <sstream>
#include <string>

namespace nalvor::fuzz {

// What a reader promises for any input.
struct ReaderContract
{
    int (*read)(Simulator& sim, std::istream& in);
    // The codes that refuse an input; any other failure is a fault.
    std::initializer_list<int> refusals;
    bool (*withinLimits)(const SimulatorState& state);
    // Whether the part of the simulator that the reader fills is as it was before.
    bool (*unchanged)(const Simulator& sim, const Simulator& fresh);
};

// Aborts, for the fuzzer to report, when the reader breaks its contract on this input.
inline void CheckReader(const std::uint8_t* data, std::size_t size, const ReaderContract& reader)
{
    // Kept across inputs: a simulator is large, and a refused input must leave it as it was.
    static const auto* const fresh = new Simulator();
    static auto* const sim = new Simulator();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const int result = reader.read(*sim, in);
    if (result == kOk) {
        if (!reader.withinLimits(sim->state)) {
            std::abort();
        }
        *sim = *fresh;
    } else if (std::find(reader.refusals.begin(), reader.refusals.end(), result)
        != reader.refusals.end()) {
        if (!reader.unchanged(*sim, *fresh)) {
            std::abort();
        }
    } else {
        std::abort();
    }
}

} // namespace nalvor::fuzz
