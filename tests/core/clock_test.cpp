// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Checks that the seed keeps only the low 16 bits: 65535 passes whole and 65536 wraps to 0.
TEST(Clock, SeedIsTheLow16BitsOfTheCalendarTime)
{
    EXPECT_EQ(ClockSeed(FixedClock(0x12345678)), 0x5678);
    EXPECT_EQ(ClockSeed(FixedClock(65535)), 65535);
    EXPECT_EQ(ClockSeed(FixedClock(65536)), 0);
}

} // namespace
} // namespace nalvor
