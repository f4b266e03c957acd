// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace nalvor {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t CalendarSeconds() const = 0;
};

class SystemClock final : public Clock
{
public:
    std::int64_t CalendarSeconds() const override;
};

// A clock that always gives the same time, so that every seeding takes the given value.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(std::int64_t seconds)
        : m_seconds(seconds)
    {
    }
    std::int64_t CalendarSeconds() const override { return m_seconds; }

private:
    std::int64_t m_seconds;
};

// The generator is seeded with the low 16 bits of the calendar time.
std::uint16_t ClockSeed(const Clock& clock);

} // namespace nalvor
