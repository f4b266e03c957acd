/*
 * Writes numbers as right-aligned text: std::to_chars puts the digits into a fixed local buffer,
 * independent of the locale, and PadLeft then adds leading spaces up to the width.
 */
#include "display/number_format.h"

#include <array>
#include <charconv>

namespace nalvor {

namespace {

std::string PadLeft(std::string text, int width)
{
    // The width is a minimum: longer text passes uncut. Comparing as int lets a zero or negative
    // width add nothing, where an unsigned comparison would turn -1 into a huge width.
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

} // namespace

std::string FormatInteger(long value, int width)
{
    // The longest 64-bit value, sign included, takes 20 characters.
    std::array<char, 24> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return PadLeft(std::string(buffer.data(), result.ptr), width);
}

std::string FormatFixed(double value, int width, int precision)
{
    // The largest double has 309 integer digits.
    std::array<char, 400> buffer {};
    // Beside a sign, 309 digits and the point, the buffer has room for 89 decimals.
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    return PadLeft(std::string(buffer.data(), result.ptr), width);
}

} // namespace nalvor
