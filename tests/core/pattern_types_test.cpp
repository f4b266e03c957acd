// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern_types.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Checks the letters of type codes and which codes take part. Codes 0 to 7 follow their own flag
// in typeEnabled, which starts cleared; codes outside that range depend on all the flags together.
TEST(PatternTypes, LettersCoverCodes0To25)
{
    EXPECT_EQ(TypeLetter(0), 'A');
    EXPECT_EQ(TypeLetter(6), 'G');
    EXPECT_EQ(TypeLetter(25), 'Z');
    EXPECT_EQ(TypeLetter(26), '?');
    EXPECT_EQ(TypeLetter(-1), '?');
    EXPECT_EQ(TypeLetter(32767), '?');
}

TEST(PatternTypes, FlaggedCodesFollowTheirOwnFlag)
{
    SimulatorState state;
    state.typeEnabled[3] = 1;
    EXPECT_TRUE(TypeEnabled(state, 3));
    EXPECT_FALSE(TypeEnabled(state, 2));
    EXPECT_FALSE(TypeEnabled(state, 7));
}

TEST(PatternTypes, CodesWithoutAFlagTakePartOnlyWhenEveryFlagIsSet)
{
    SimulatorState state;
    state.typeEnabled.fill(1);
    EXPECT_TRUE(TypeEnabled(state, 8));
    EXPECT_TRUE(TypeEnabled(state, -5));
    // One cleared flag is enough to exclude both codes that have none.
    state.typeEnabled[7] = 0;
    EXPECT_FALSE(TypeEnabled(state, 8));
    EXPECT_FALSE(TypeEnabled(state, -5));
}

} // namespace
} // namespace nalvor
