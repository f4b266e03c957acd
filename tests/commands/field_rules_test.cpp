// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/field_ranges.h"
#include "commands/fields/field_rules.h"
#include "files/comma_locale.h"
#include "test_folder.h"

#include <gtest/gtest.h>
#include <utility>

namespace nalvor {
namespace {

// Feeds typed text to the number and integer field converters and compares the outcome with the
// value or the exact refusal sentence the user would see. The first two tests walk tables of
// cases, while the last two share one table of shown numbers that runs once under the default
// locale and again under a comma locale. Conversion comes before the range check, so a refusal
// tells apart text that is no number from a number outside its range. Formatting is tested
// together with conversion because a field's own text must be accepted when it is read back.
constexpr const char* kNotANumber = "Please enter a number.";
constexpr const char* kNotAnInteger = "Please enter an integer.";

// One row of the number table. A refused row carries 0 as its value, which the loop does not look
// at.
struct NumberCase
{
    const char* text;
    NumberRange range;
    float value; // checked only when accepted
    const char* refusal; // empty when accepted
};

// Covers blanks around the number, signs, a bare leading or trailing point and exponents. Values
// are compared exactly, so the converter must land on the same float as the literal, as 220.7 does
// on 220.7F.
TEST(FieldRules, NumberFieldsConvertAndCheckTheirRangeInSinglePrecision)
{
    // The ends of a range belong to it: 0.01 and 0.99 are accepted, 0.0099 is not. This needs care
    // with precision, since 0.01F widened to double is slightly less than 0.01 and 0.99F slightly
    // more than 0.99. 1e39 is beyond the largest float, about 3.4e38, yet it still counts as a
    // number and gets the range message. Words such as inf and nan, hexadecimal and a decimal
    // comma are no numbers here.
    const NumberCase cases[] = {
        { "10", kRadiusRange, 10.0F, "" },
        { "0.01", kLearningRateRange, 0.01F, "" },
        { "0.99", kLearningRateRange, 0.99F, "" },
        { "-0.99", kLowerLimitRange, -0.99F, "" },
        { "0", kUpperLimitRange, 0.0F, "" },
        { "  220.7\t", kIterationsRange, 220.7F, "" },
        { "+5", kRadiusRange, 5.0F, "" },
        { ".5", kDiscriminationRange, 0.5F, "" },
        { "5.", kRadiusRange, 5.0F, "" },
        { "1e3", kIterationsRange, 1000.0F, "" },
        { "1.5", kLearningRateRange, 0, "Please enter a number between 0.01 and 0.99." },
        { "25", kRadiusRange, 0, "Please enter a number between 1 and 20." },
        { "0.0099", kLearningRateRange, 0, "Please enter a number between 0.01 and 0.99." },
        { "-16", kNegativeSaturationRange, 0, "Please enter a number between -15 and 0." },
        { "1.01", kDiscriminationRange, 0, "Please enter a number between 0 and 1." },
        { "1e39", kIterationsRange, 0, "Please enter a number between 1 and 1000." },
        { "-1e39", kLowerLimitRange, 0, "Please enter a number between -0.99 and 0." },
        { "abc", kRadiusRange, 0, kNotANumber },
        { "", kRadiusRange, 0, kNotANumber },
        { "  ", kRadiusRange, 0, kNotANumber },
        { ".", kRadiusRange, 0, kNotANumber },
        { "-", kRadiusRange, 0, kNotANumber },
        { "1e", kRadiusRange, 0, kNotANumber },
        { "1.2.3", kRadiusRange, 0, kNotANumber },
        { "1,5", kRadiusRange, 0, kNotANumber },
        { "5x", kRadiusRange, 0, kNotANumber },
        { "inf", kRadiusRange, 0, kNotANumber },
        { "nan", kRadiusRange, 0, kNotANumber },
        { "0x10", kRadiusRange, 0, kNotANumber },
        { "+-5", kRadiusRange, 0, kNotANumber },
        { "1 0", kRadiusRange, 0, kNotANumber },
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldOutcome<float> outcome = ConvertNumberField(c.text, c.range);
        EXPECT_EQ(outcome.refusal, c.refusal);
        // Accepted() and an empty refusal must agree, because the dialogs' callers may look at
        // either one.
        EXPECT_EQ(outcome.Accepted(), *c.refusal == '\0');
        if (outcome.Accepted()) {
            EXPECT_EQ(outcome.value, c.value);
        }
    }
}

struct IntegerCase
{
    const char* text;
    IntegerRange range;
    int value;
    const char* refusal;
};

// The limits of 16 bits decide which refusal appears. 32767 and -32768 convert and then fail the
// range 1 to 1000, while 32768 and -32769 fail to convert and get the integer message. The string
// of 23 nines must also end there and not wrap round to some small value. Fractions and exponents
// are refused even when their value is whole, as 1e1 is.
TEST(FieldRules, IntegerFieldsTakeDecimalIntegersOf16Bits)
{
    const IntegerCase cases[] = {
        { "10", kNeuronsRange, 10, "" },
        { " 20 ", kNeuronsRange, 20, "" },
        { "+7", kNeuronsRange, 7, "" },
        { "1000", kRefreshEveryRange, 1000, "" },
        { "21", kNeuronsRange, 0, "Please enter an integer between 1 and 20." },
        { "0", kNeuronsRange, 0, "Please enter an integer between 1 and 20." },
        { "-32768", kRefreshEveryRange, 0, "Please enter an integer between 1 and 1000." },
        { "32767", kRefreshEveryRange, 0, "Please enter an integer between 1 and 1000." },
        { "32768", kRefreshEveryRange, 0, kNotAnInteger },
        { "-32769", kRefreshEveryRange, 0, kNotAnInteger },
        { "99999999999999999999999", kRefreshEveryRange, 0, kNotAnInteger },
        { "abc", kNeuronsRange, 0, kNotAnInteger },
        { "1.5", kNeuronsRange, 0, kNotAnInteger },
        { "1e1", kNeuronsRange, 0, kNotAnInteger },
        { "", kNeuronsRange, 0, kNotAnInteger },
        { "-", kNeuronsRange, 0, kNotAnInteger },
        { "+", kNeuronsRange, 0, kNotAnInteger },
        { "--5", kNeuronsRange, 0, kNotAnInteger },
        { "+-5", kNeuronsRange, 0, kNotAnInteger },
        { "0x5", kNeuronsRange, 0, kNotAnInteger },
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldOutcome<int> outcome = ConvertIntegerField(c.text, c.range);
        EXPECT_EQ(outcome.refusal, c.refusal);
        // The value is compared only for accepted rows, since the 0 in the refused ones is a
        // filler.
        if (outcome.Accepted()) {
            EXPECT_EQ(outcome.value, c.value);
        }
    }
}

// Pairs of a float and the text its field shows, with at most six significant digits and no
// trailing zeros. 123456.7 rounds to 123457, and 1234567 needs seven digits, so it turns to
// exponent form as 1.23457e+06.
constexpr std::pair<float, const char*> kShownNumbers[] = {
    { 0.4F, "0.4" },
    { -0.05F, "-0.05" },
    { 220.0F, "220" },
    { 0.125F, "0.125" },
    { 1e-10F, "1e-10" },
    { 123456.7F, "123457" },
    { 1234567.0F, "1.23457e+06" },
    { 0.0F, "0" },
};

// Shared by the default locale and the comma locale tests, so that both hold the fields to the
// same texts.
void ExpectShownAndReadBack()
{
    for (const auto& [value, text] : kShownNumbers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatNumberField(value), text);
        // The wide range leaves only the conversion to fail. Just acceptance is checked, not the
        // value, because rounding to six digits loses some: 123456.7 comes back as 123457.
        EXPECT_EQ(ConvertNumberField(FormatNumberField(value), { -1e30F, 1e30F }).Accepted(), true);
    }
}

TEST(FieldRules, FieldsShowUpToSixSignificantDigits)
{
    ExpectShownAndReadBack();
    // The lowest 16-bit integer has no positive counterpart in 16 bits, so it would show up a
    // formatter that negates first.
    EXPECT_EQ(FormatIntegerField(-32768), "-32768");
    EXPECT_EQ(FormatIntegerField(10), "10");
}

// The program runs under the user's locale: a field must not show "0,4" and then refuse it.
TEST(FieldRules, FieldsKeepTheDecimalPointUnderACommaLocale)
{
    // The folder is declared before the locale that uses its path, so it is destroyed after it.
    const test::TestFolder folder;
    const test::CommaLocale comma(folder.Path());
    // Without a comma locale the checks below would pass without testing anything, so the test
    // reports itself as skipped.
    if (!comma.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be generated";
    }
    ExpectShownAndReadBack();
    EXPECT_EQ(ConvertNumberField("0.4", kLearningRateRange).value, 0.4F);
    // The comma stays refused even where the locale uses it, so the accepted notation does not
    // depend on the user's settings.
    EXPECT_EQ(ConvertNumberField("0,4", kLearningRateRange).refusal, kNotANumber);
    // The limits inside the message are formatted numbers too and must keep their points.
    EXPECT_EQ(ConvertNumberField("0.001", kLearningRateRange).refusal,
        "Please enter a number between 0.01 and 0.99.");
    EXPECT_EQ(ConvertIntegerField("12", kNeuronsRange).value, 12);
}

} // namespace
} // namespace nalvor
