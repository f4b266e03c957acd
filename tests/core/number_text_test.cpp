// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace nalvor {
namespace {

// Checks the number formatting and parsing helpers against literal texts. The writers must give
// the shortest, fixed and general forms with a decimal point, padded as printf pads; ParseInt must
// accept a whole integer or nothing.
TEST(NumberText, WritesShortestAndFixedFormsWithAPoint)
{
    EXPECT_EQ(ShortestText(0.4F), "0.4");
    // Widening 0.4F keeps its binary value, which is not the double nearest to 0.4, so more digits
    // are needed to tell it apart.
    EXPECT_EQ(ShortestText(static_cast<double>(0.4F)), "0.4000000059604645");
    EXPECT_EQ(ShortestText(-0.99F), "-0.99");
    EXPECT_EQ(FixedText(0.1234565, 3), "0.123");
    EXPECT_EQ(FixedText(2.0, 6), "2.000000");
}

TEST(NumberText, ReproducesPrintfWidthAndPrecision)
{
    EXPECT_EQ(FormatInteger(7, 3), "  7");
    EXPECT_EQ(FormatInteger(150, 3), "150");
    // The width is a minimum: five digits in a width of 3 are not cut.
    EXPECT_EQ(FormatInteger(12345, 3), "12345");
    EXPECT_EQ(FormatInteger(-5, 3), " -5");
    EXPECT_EQ(FormatFixed(0.125, 6, 3), " 0.125");
    EXPECT_EQ(FormatFixed(2.5, 8, 3), "   2.500");
    // The sign stays even though the digits round to zero.
    EXPECT_EQ(FormatFixed(-0.0004, 7, 3), " -0.000");
    EXPECT_EQ(FormatFixed(1e10, 8, 3), "10000000000.000");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 7, 3), "    inf");
}

TEST(NumberText, WritesTheGeneralFormAsPrintfDoes)
{
    EXPECT_EQ(GeneralText(0.125, 6), "0.125");
    EXPECT_EQ(GeneralText(1e-7, 6), "1e-07");
    EXPECT_EQ(GeneralText(123456789.0, 6), "1.23457e+08");
    EXPECT_EQ(GeneralText(-15.0, 6), "-15");
}

TEST(NumberText, WritesTheLargestDoubleWhole)
{
    // 309 integer digits, the sign and the decimals.
    const std::string text = FixedText(-std::numeric_limits<double>::max(), 3);
    EXPECT_EQ(text.size(), 1U + 309U + 4U);
    EXPECT_EQ(text.substr(0, 4), "-179");
    EXPECT_EQ(text.substr(text.size() - 4), ".000");
}

TEST(NumberText, ReadsOnlyAWholeInteger)
{
    EXPECT_EQ(ParseInt("+12"), 12);
    EXPECT_EQ(ParseInt("-3"), -3);
    // One sign is allowed, not two.
    EXPECT_EQ(ParseInt("+-3"), std::nullopt);
    EXPECT_EQ(ParseInt("12a"), std::nullopt);
    EXPECT_EQ(ParseInt(""), std::nullopt);
    // Too large for a 32-bit int, so the result is empty and not a clamped number.
    EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
}

} // namespace
} // namespace nalvor
