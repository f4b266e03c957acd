// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace nalvor {

inline constexpr int kRandomMax = 32767;

// A linear congruential generator fixed so that a run can be repeated from its seed.
class RandomGenerator
{
public:
    void Seed(std::uint32_t seed) { m_state = seed; }

    int Next()
    {
        m_state = m_state * 1103515245U + 12345U;
        return static_cast<int>((m_state / 65536U) % 32768U);
    }

private:
    std::uint32_t m_state = 1;
};

} // namespace nalvor
