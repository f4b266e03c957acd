// SPDX-License-Identifier: GPL-3.0-or-later
#include "endless_stream.h"
#include "files/line_reader.h"
#include "files/token_reader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace nalvor {
namespace {

// Checks how numbers are read from a text stream token by token: which forms are accepted, where
// tokens end, and what is known about the place where reading stopped. Single values go through a
// helper that makes a new reader for each text and turns a refusal into nullopt, so tables of
// texts and expected results can be compared directly. Other tests keep one reader over several
// reads, because its line, last token and limit carry on from call to call. Endless or very long
// input must end in a refusal after a bounded amount of reading.
template <typename Number>
std::optional<Number> ReadOne(const std::string& text, bool (TokenReader::*read)(Number&))
{
    std::istringstream in(text);
    TokenReader reader(in);
    Number value {};
    if (!(reader.*read)(value)) {
        return std::nullopt;
    }
    return value;
}

TEST(TokenReader, IntegersMustBeWholeAndFitSixteenBits)
{
    // The bounds are tried on both sides: 32767 and -32768 are read, 32768 and -32769 are refused
    // and not wrapped. A token must be a number to its last character, so "1.5" does not give 1.
    const std::pair<const char*, std::optional<int>> cases[] = {
        { "0", 0 },
        { "-32768", -32768 },
        { " 32767 ", 32767 },
        { "+5", 5 },
        { "007", 7 },
        { "32768", std::nullopt },
        { "-32769", std::nullopt },
        { "99999999999", std::nullopt },
        { "1.5", std::nullopt },
        { "5e0", std::nullopt },
        { "1,0", std::nullopt },
        { "+-1", std::nullopt },
        { "+", std::nullopt },
        { "x", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadOne(text, &TokenReader::ReadInt16), expected);
    }
}

TEST(TokenReader, RealsMustBeWholeFiniteAndInRange)
{
    // Too small and too large are treated differently: "1e-400" becomes zero, while "1e400" is
    // refused. The size of the exponent alone does not decide it, since "0e99999999999999999999"
    // is still zero. Forms that the C library would read, such as nan, inf and hexadecimal, are
    // refused.
    const std::pair<const char*, std::optional<float>> floats[] = {
        { "0.25", 0.25F },
        { "-1.5e2", -150.0F },
        { ".5", 0.5F },
        { "5.", 5.0F },
        { "+.5", 0.5F },
        { "1E-3", 1e-3F },
        { "3.4028235e38", 3.4028235e38F },
        { "1e-50", 0.0F },
        { "1e-400", 0.0F },
        { "-1e-400", -0.0F },
        { "0.000000000000000000000000000000000000000000000000001e-3", 0.0F },
        { "1e-99999999999999999999", 0.0F },
        { "0e99999999999999999999", 0.0F },
        { "1e-40", 1e-40F },
        { "1e99999999999999999999", std::nullopt },
        { "100000000000000000000000000000000000000e1", std::nullopt },
        { "3.5e38", std::nullopt },
        { "-1e39", std::nullopt },
        { "1e400", std::nullopt },
        { "nan", std::nullopt },
        { "inf", std::nullopt },
        { "-infinity", std::nullopt },
        { "0x1p3", std::nullopt },
        { "1,5", std::nullopt },
        { "1e", std::nullopt },
        { "1.5.", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [text, expected] : floats) {
        SCOPED_TRACE(text);
        const std::optional<float> read = ReadOne(text, &TokenReader::ReadFloat);
        EXPECT_EQ(read, expected);
        if (read && expected) {
            // -0.0 equals 0.0 in a comparison, so the sign is checked apart; "-1e-400" must keep
            // its minus.
            EXPECT_EQ(std::signbit(*read), std::signbit(*expected));
        }
    }
    const std::pair<const char*, std::optional<double>> doubles[] = {
        { "0.1", 0.1 },
        { "1e300", 1e300 },
        { "-2.5", -2.5 },
        { "1e400", std::nullopt },
        { "-1e400", std::nullopt },
        { "1e-400", 0.0 },
        { "4e-320", 4e-320 },
        { "nan", std::nullopt },
        { "-inf", std::nullopt },
        { "0,1", std::nullopt },
    };
    for (const auto& [text, expected] : doubles) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadOne(text, &TokenReader::ReadDouble), expected);
    }
}

TEST(TokenReader, SplitsAtAnyWhiteSpaceAndSkipsAByteOrderMark)
{
    // The mark is skipped only at the start. Tabs, form feeds, vertical tabs and both characters
    // of \r\n separate tokens just as blanks do.
    std::istringstream in("\xEF\xBB\xBF 1\t2\r\n\f3\v\n 4.5  \r\n");
    TokenReader reader(in);
    int a = 0;
    int b = 0;
    int c = 0;
    float d = 0.0F;
    ASSERT_TRUE(
        reader.ReadInt16(a) && reader.ReadInt16(b) && reader.ReadInt16(c) && reader.ReadFloat(d));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4.5F);
    EXPECT_FALSE(reader.HasToken());
    EXPECT_FALSE(reader.ReadInt16(a));
    EXPECT_EQ(a, 1) << "a failed read stores nothing";
}

TEST(TokenReader, RefusesAnOverlongTokenAndABrokenMark)
{
    // The length of the token is what refuses the first text, although its value would round to
    // zero like other tiny numbers. With 300 zeros the token is within the limit and reads as
    // 1e-301.
    EXPECT_FALSE(ReadOne("0." + std::string(5000, '0') + "1", &TokenReader::ReadFloat));
    EXPECT_EQ(ReadOne("0." + std::string(300, '0') + "1", &TokenReader::ReadDouble), 1e-301);

    // Two of the three bytes of the mark are not a mark, so they stay in the first token and spoil
    // it. The literal is in two parts because a 1 straight after \xBB would be taken as another
    // hexadecimal digit.
    std::istringstream in("\xEF\xBB"
                          "1 2");
    TokenReader reader(in);
    int value = 0;
    EXPECT_TRUE(reader.HasToken());
    EXPECT_FALSE(reader.ReadInt16(value));
}

TEST(TokenReader, StopsAtATokenLongerThanAnyNumber)
{
    // Bytes without end and without white space, as /dev/zero gives them.
    test::EndlessStream zeros("", std::string(1, '\0'));
    std::istream in(&zeros);
    TokenReader reader(in);
    int value = 0;
    EXPECT_FALSE(reader.ReadInt16(value));
    EXPECT_FALSE(reader.ReadInt16(value)) << "nothing more is read after it";
    // The stream never ends, so the count of bytes handed out shows that the reader gave up early.
    // It keeps the first 1024 bytes of the token for the message.
    EXPECT_LE(zeros.Delivered(), 4096U);
    EXPECT_EQ(reader.LastToken().token, std::string(1024, '\0'));
}

TEST(TokenReader, TellsTheLineAndTheTokenWhereReadingStopped)
{
    const std::string blankLine = "1\n2\n\n" + std::string(kMaxLineLength, ' ') + "\t3";
    // After "1 2" and kMaxLines - 1 line ends, the reader is on the last line allowed. One more
    // line end passes the limit, whereas the x in the next text stands on that last line and is
    // still read.
    const std::string blankLines = "1 2" + std::string(kMaxLines - 1, '\n') + "\n\n 3";
    const std::string lastLine = "1 2" + std::string(kMaxLines - 1, '\n') + "x";
    const std::pair<std::string, ReadPosition> cases[] = {
        { "1 2 x", { 1, "x", "" } },
        { "1\n2\r\n\n  x 4", { 4, "x", "" } },
        { "1\n2\n", { 3, "", "" } },
        { "1\f2\v x\n", { 1, "x", "" } },
        { blankLine, { 4, "", LineLengthReason() } },
        { blankLines, { kMaxLines + 1, "", LineLimitReason() } },
        { lastLine, { kMaxLines, "x", "" } },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 16));
        std::istringstream in(text);
        TokenReader reader(in);
        int value = 0;
        // In every text two numbers are good and the third read fails, so the position checked is
        // that of the third. \r\n counts as one line end, and \f and \v as none.
        ASSERT_TRUE(reader.ReadInt16(value) && reader.ReadInt16(value));
        EXPECT_FALSE(reader.ReadInt16(value));
        EXPECT_EQ(reader.LastToken().line, expected.line);
        EXPECT_EQ(reader.LastToken().token, expected.token);
        EXPECT_EQ(reader.LastToken().limit, expected.limit);
    }
}

} // namespace
} // namespace nalvor
