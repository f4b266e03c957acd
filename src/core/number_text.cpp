// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"

#include "core/float_chars.h"

#include <array>
#include <charconv>
#include <system_error>
#include <type_traits>

namespace nalvor {

namespace {

// Room for the largest double in fixed notation (309 digits) with sign, point and decimals.
constexpr std::size_t kNumberRoom = 400;

// Characters go to a buffer on the stack first and are then appended, so whatever out already
// holds stays. The trailing arguments pick the overload: none gives the shortest text, a
// chars_format with a count gives a set number of digits.
template <typename Number, typename... Format>
void AppendNumber(std::string& out, Number value, Format... format)
{
    std::array<char, kNumberRoom> digits {};
    char* const first = digits.data();
    char* const last = first + digits.size();
    std::to_chars_result result {};
    if constexpr (std::is_integral_v<Number>) {
        result = std::to_chars(first, last, value, format...);
    } else {
        result = FloatToChars(first, last, value, format...);
    }
    // std::to_chars writes no terminating null, so result.ptr, one past the last character, is
    // what marks the end.
    out.append(first, result.ptr);
}

std::string PadLeft(std::string text, int width)
{
    // The size is compared as an int so that a negative width adds nothing instead of turning into
    // a huge unsigned one. "3.14" at width 6 gets two spaces; a longer text is never cut.
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

} // namespace

void AppendInteger(std::string& out, long value) { AppendNumber(out, value); }

void AppendFixed(std::string& out, double value, int decimals)
{
    AppendNumber(out, value, std::chars_format::fixed, decimals);
}

std::string FixedText(double value, int decimals)
{
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

std::string GeneralText(double value, int significantDigits)
{
    std::string text;
    AppendNumber(text, value, std::chars_format::general, significantDigits);
    return text;
}

std::string FormatInteger(long value, int width)
{
    std::string text;
    AppendInteger(text, value);
    return PadLeft(std::move(text), width);
}

std::string FormatFixed(double value, int width, int precision)
{
    return PadLeft(FixedText(value, precision), width);
}

std::string ShortestText(double value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

// Widening to double first would spoil the text: 0.1F gives "0.1" here, but as a double
// 0.10000000149011612.
std::string ShortestText(float value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::optional<int> ParseInt(std::string_view text)
{
    // from_chars takes no leading '+', which a user may well type.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        // "+-5" keeps its '+' and so is refused, where stripping it would read -5.
        text.remove_prefix(1);
    }
    int value = 0;
    const char* const begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // "12a" stops at the 'a' and "3000000000" overflows a 32-bit int; both give nothing.
    if (text.empty() || error != std::errc {} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDouble(std::string_view text)
{
    double value = 0.0;
    const char* const begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = FloatFromChars(begin, end, value);
    // The whole text must be used up: "1.5 " stops at the space and gives nothing.
    if (text.empty() || error != std::errc {} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace nalvor
