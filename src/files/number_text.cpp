#include "files/number_text.h"

#include <array>
#include <charconv>

namespace nalvor {

namespace {

// Room for the largest double in fixed notation (309 digits) with sign, point and decimals.
constexpr std::size_t kNumberRoom = 400;

} // namespace

void AppendInteger(std::string& out, int value)
{
    std::array<char, 16> digits {};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void AppendFixed(std::string& out, double value, int decimals)
{
    std::array<char, kNumberRoom> digits {};
    const auto result = std::to_chars(
        digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
    out.append(digits.data(), result.ptr);
}

} // namespace nalvor
