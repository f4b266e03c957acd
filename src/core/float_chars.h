// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <type_traits>

namespace nalvor {

// std::to_chars and std::from_chars for floating point, with their results. The C++ library
// that emscripten brings has them for integers only; there the C library's correctly rounded
// printf and strtod stand in, giving the same texts and values.
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(
    char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// std::from_chars for an integer, FloatFromChars for a floating-point number.
template <typename Number>
std::from_chars_result NumberFromChars(const char* first, const char* last, Number& value)
{
    if constexpr (std::is_integral_v<Number>) {
        return std::from_chars(first, last, value);
    } else {
        return FloatFromChars(first, last, value);
    }
}

namespace detail {

// The stand-ins, built everywhere so that the tests compare them with the standard library's.
std::to_chars_result PrintfToChars(char* first, char* last, double value);
std::to_chars_result PrintfToChars(char* first, char* last, float value);
std::to_chars_result PrintfToChars(
    char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value);
std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value);

} // namespace detail
} // namespace nalvor
