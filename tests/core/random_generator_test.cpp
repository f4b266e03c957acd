// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random_generator.h"

#include <gtest/gtest.h>
#include <vector>

namespace nalvor {
namespace {

// Checks the generator through sequences drawn with Draw, which advances the generator it is
// given. Known seeds must give known numbers, reseeding must restart the sequence, and draws must
// cover the range from 0 to kRandomMax.
std::vector<int> Draw(RandomGenerator& generator, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(generator.Next());
    }
    return values;
}

TEST(RandomGenerator, KnownSeedsGiveTheirSequences)
{
    RandomGenerator generator;
    generator.Seed(1);
    EXPECT_EQ(Draw(generator, 5), (std::vector<int> { 16838, 5758, 10113, 17515, 31051 }));
    generator.Seed(65535);
    EXPECT_EQ(Draw(generator, 3), (std::vector<int> { 3238, 11170, 25403 }));
}

TEST(RandomGenerator, ReseedingRepeatsTheSequence)
{
    RandomGenerator generator;
    generator.Seed(4242);
    const std::vector<int> first = Draw(generator, 100);
    generator.Seed(4242);
    EXPECT_EQ(Draw(generator, 100), first);
}

TEST(RandomGenerator, DrawsStayWithin0To32767)
{
    RandomGenerator generator;
    generator.Seed(0);
    // Each bound starts at the opposite end, so the first draw can already move it.
    int low = kRandomMax;
    int high = 0;
    // About six draws for each of the 32768 values, enough here for both ends to appear; the fixed
    // seed keeps the outcome the same.
    for (int i = 0; i < 200000; ++i) {
        const int value = generator.Next();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, kRandomMax);
}

} // namespace
} // namespace nalvor
