// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

#include <ctime>

namespace nalvor {

std::int64_t SystemClock::CalendarSeconds() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::uint16_t ClockSeed(const Clock& clock)
{
    // The unsigned cast keeps the mask well defined for negative times: 65537 seconds give 1, -1
    // gives 65535.
    return static_cast<std::uint16_t>(
        static_cast<std::uint64_t>(clock.CalendarSeconds()) & 0xFFFFU);
}

} // namespace nalvor
