// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/float_chars.h"

#include <array>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {
namespace {

// Holds PrintfToChars and StrtodFromChars to the results of std::to_chars and std::from_chars,
// which serve as the reference. Samples supplies chosen values and seeded random ones; each is
// written both ways in shortest, fixed and general form, and the texts must be equal. Reading
// compares the error code, the stopping place and the value, both for awkward texts and for the
// shortest texts of the samples.
constexpr std::size_t kRoom = 400;

template <typename Number> std::string StandardShortest(Number value)
{
    std::array<char, kRoom> text {};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    // to_chars writes no terminating zero, so the text ends at the returned pointer.
    return { text.data(), result.ptr };
}

template <typename Number> std::string PrintfShortest(Number value)
{
    std::array<char, kRoom> text {};
    const auto result = detail::PrintfToChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc {});
    return { text.data(), result.ptr };
}

// Values whose shortest texts take every form: fixed and scientific, ties between them,
// subnormal, the extremes, signed zeros, and many random bit patterns.
template <typename Number, typename Bits> std::vector<Number> Samples()
{
    using limits = std::numeric_limits<Number>;
    std::vector<Number> values { Number(0), -Number(0), Number(1), Number(0.1), Number(0.2),
        Number(1e5), Number(1.5e6), Number(123456), Number(1e-5), Number(0.0001), Number(1e20),
        Number(-2.5), Number(1) / Number(3), limits::min(), limits::max(), limits::lowest(),
        limits::denorm_min(), limits::epsilon(), limits::infinity(), -limits::infinity() };
    // The fixed seed, with a generator whose sequence the standard defines, gives the same samples
    // in each run.
    std::mt19937_64 random(18);
    for (int i = 0; i < 20000; ++i) {
        // For float, the cast keeps the low 32 of the 64 random bits.
        const auto bits = static_cast<Bits>(random());
        const Number value = std::bit_cast<Number>(bits);
        // NaN is the one value unequal to itself, so this leaves it out of the samples.
        if (value == value) {
            values.push_back(value);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        // Values from 0 to 199.9999 in steps of 0.0001, whose texts are short, unlike those of
        // most random bit patterns.
        values.push_back(static_cast<Number>(random() % 2000000) / Number(10000));
    }
    return values;
}

TEST(FloatChars, ShortestTextsAreTheStandardLibrarys)
{
    for (const double value : Samples<double, std::uint64_t>()) {
        ASSERT_EQ(PrintfShortest(value), StandardShortest(value)) << value;
    }
    for (const float value : Samples<float, std::uint32_t>()) {
        ASSERT_EQ(PrintfShortest(value), StandardShortest(value)) << value;
    }
}

TEST(FloatChars, FixedAndGeneralTextsAreTheStandardLibrarys)
{
    for (const double value : Samples<double, std::uint64_t>()) {
        // Precision 0 also meets exact ties, such as -2.5, where both writers must round the same
        // way.
        for (const auto& [format, precision] :
            { std::pair { std::chars_format::fixed, 7 }, std::pair { std::chars_format::fixed, 0 },
                std::pair { std::chars_format::general, 6 } }) {
            // The longest text, the lowest double with 7 decimals, takes 1 + 309 + 1 + 7 = 318
            // characters and fits in kRoom.
            std::array<char, kRoom> standard {};
            std::array<char, kRoom> printed {};
            const auto s =
                std::to_chars(standard.data(), standard.data() + kRoom, value, format, precision);
            const auto p = detail::PrintfToChars(
                printed.data(), printed.data() + kRoom, value, format, precision);
            ASSERT_EQ(
                std::string_view(printed.data(), p.ptr), std::string_view(standard.data(), s.ptr))
                << value;
        }
    }
}

template <typename Number> void ExpectSameParse(std::string_view text)
{
    SCOPED_TRACE(std::string(text));
    // from_chars leaves its target alone on failure; starting both at 7 shows whether the other
    // function does so too.
    Number standard = Number(7);
    Number parsed = Number(7);
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto p = detail::StrtodFromChars(text.data(), text.data() + text.size(), parsed);
    EXPECT_EQ(p.ec, s.ec);
    EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data());
    if (standard == standard) {
        using Bytes = std::array<char, sizeof(Number)>;
        // Compares bytes because -0 and 0 are equal as numbers.
        EXPECT_EQ(std::bit_cast<Bytes>(parsed), std::bit_cast<Bytes>(standard));
    } else {
        // Two NaNs may differ in their bits, so it is enough that the parsed value is unequal to
        // itself.
        EXPECT_NE(parsed, parsed);
    }
}

TEST(FloatChars, ReadsWhatTheStandardLibraryReads)
{
    // Includes texts that strtod takes but from_chars refuses ("+1", " 1") or reads only in part:
    // "0x1p3" stops after the 0. "3.4028236e38" is just out of range for float but not for double.
    constexpr std::array<std::string_view, 30> kTexts { "0", "-0", "1", "+1", " 1", "1.", ".5",
        "-.5", ".", "-", "", "1e5", "1E-5", "1e", "1e+", "2.5e+x", "0.1", "3.4028236e38", "1e400",
        "1e-400", "0e-400", "inf", "-Infinity", "infin", "nan", "-nan(12_a)", "nan(", "0x1p3",
        "12abc", "0.30000000000000004" };
    for (const std::string_view text : kTexts) {
        ExpectSameParse<double>(text);
        ExpectSameParse<float>(text);
    }
    for (const double value : Samples<double, std::uint64_t>()) {
        ExpectSameParse<double>(StandardShortest(value));
    }
    for (const float value : Samples<float, std::uint32_t>()) {
        ExpectSameParse<float>(StandardShortest(value));
    }
}

} // namespace
} // namespace nalvor
