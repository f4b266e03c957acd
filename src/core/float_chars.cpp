// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace nalvor {

namespace detail {

namespace {

// Converts floating-point numbers to text and back in the manner of to_chars and from_chars, using
// the standard functions where the library has them and printf and strtod elsewhere. The fallback
// writes a shortest text by raising the precision until it reads back as the same value, then
// rebuilds its digits in the shorter notation. To read, it measures how much of the input is a
// number and converts just that part. Double and float share the templates and differ in the read
// function passed in.
std::to_chars_result Copy(char* first, char* last, std::string_view text)
{
    // When the text does not fit, nothing is written. No terminator is added in either case.
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return { last, std::errc::value_too_large };
    }
    return { std::copy(text.begin(), text.end(), first), std::errc {} };
}

std::string Printed(const char* format, int precision, double value)
{
    // The first call has no buffer and only measures; its result leaves out the terminator, hence
    // the extra character below, which pop_back removes again.
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

// The digits of a shortest text, without sign and trailing zeros, and the power of ten of the
// first one.
struct Digits
{
    // For 1.25e+02 these are "125" and 2.
    std::string digits;
    int exponent = 0;
};

// Expects the output of "%.*e" for a finite value without sign, which has an 'e' and at least one
// digit.
Digits DigitsOfScientific(std::string_view text)
{
    const std::size_t e = text.find('e');
    Digits result;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            result.digits.push_back(c);
        }
    }
    // One digit is kept, so zero stays "0".
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    // atoi takes the sign and leading zeros: "+02" gives 2 and "-05" gives -5.
    result.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return result;
}

// A whole number in fixed notation has all its digits exactly, not the shortest ones padded.
std::string FixedOf(const Digits& d, double magnitude)
{
    const int count = static_cast<int>(d.digits.size());
    // How many digits stand before the point: an exponent of 2 means 3.
    const int whole = d.exponent + 1;
    // For 2.5e-03 the digits are "25" and whole is -2, which gives "0.0025".
    if (whole <= 0) {
        return "0." + std::string(static_cast<std::size_t>(-whole), '0') + d.digits;
    }
    // No digits are left for a fraction, so the value is whole. 2 to the 60th prints as
    // 1152921504606846976, though its shortest digits end in 6847.
    if (count <= whole) {
        return Printed("%.*f", 0, magnitude);
    }
    // Digits "125" with exponent 1 split after two, giving "12.5".
    const auto split = static_cast<std::size_t>(whole);
    return d.digits.substr(0, split) + '.' + d.digits.substr(split);
}

std::string ScientificOf(const Digits& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.' + d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as printf writes it: "1e+05".
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

// The fewest significant digits that read back as the value, in the shorter of fixed and
// scientific notation, fixed on a tie.
template <typename Number>
std::to_chars_result Shortest(char* first, char* last, Number value, Number (*read)(const char*))
{
    // NaN equals nothing, itself included, so the search below could not recognise it.
    if (std::isnan(value)) {
        return Copy(first, last, std::signbit(value) ? "-nan" : "nan");
    }
    if (std::isinf(value)) {
        return Copy(first, last, value < 0 ? "-inf" : "inf");
    }
    // Taken from the sign bit, because a comparison with 0 would lose the sign of -0.0.
    const std::string sign = std::signbit(value) ? "-" : "";
    constexpr int kMostDigits = std::numeric_limits<Number>::max_digits10;
    std::string text;
    // Precision counts digits after the point, so the tries run from 1 to max_digits10 significant
    // digits, and that many are enough to read any value back.
    for (int precision = 0; precision < kMostDigits; ++precision) {
        text = Printed("%.*e", precision, std::fabs(static_cast<double>(value)));
        if (read(text.c_str()) == std::fabs(value)) {
            break;
        }
    }
    const Digits digits = DigitsOfScientific(text);
    const std::string fixed = FixedOf(digits, std::fabs(static_cast<double>(value)));
    const std::string scientific = ScientificOf(digits);
    // 10000 ties with "1e+04" and stays fixed; 100000 is longer than "1e+05" and turns scientific.
    return Copy(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

double ReadDouble(const char* text) { return std::strtod(text, nullptr); }
float ReadFloat(const char* text) { return std::strtof(text, nullptr); }

// Ignores case in text only, so word must be given in lower case.
bool StartsWithWord(std::string_view text, std::string_view word)
{
    return text.size() >= word.size()
        && std::equal(word.begin(), word.end(), text.begin(),
            [](char w, char t) { return w == std::tolower(static_cast<unsigned char>(t)); });
}

std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return at;
}

// "inf", "infinity", or "nan" with an optional "(chars)": how many characters, or 0.
std::size_t SpecialLength(std::string_view text)
{
    if (StartsWithWord(text, "inf")) {
        return StartsWithWord(text, "infinity") ? 8 : 3;
    }
    if (!StartsWithWord(text, "nan")) {
        return 0;
    }
    // Without a closing parenthesis only "nan" counts: "nan(12" gives 3 and leaves "(12" unread.
    if (text.size() > 3 && text[3] == '(') {
        std::size_t close = 4;
        while (close < text.size()
            && (std::isalnum(static_cast<unsigned char>(text[close])) != 0 || text[close] == '_')) {
            ++close;
        }
        if (close < text.size() && text[close] == ')') {
            return close + 1;
        }
    }
    return 3;
}

// Digits with an optional point among them, at least one digit: where they end, or 0.
std::size_t MantissaLength(std::string_view text)
{
    std::size_t end = SkipDigits(text, 0);
    std::size_t digits = end;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = SkipDigits(text, end + 1);
        // Subtracts the point from the count: ".5" has one digit and ends at 2, "5." also has one,
        // and "." has none and is refused.
        digits += fraction - end - 1;
        end = fraction;
    }
    return digits == 0 ? 0 : end;
}

// The mantissa with its exponent, when a whole one follows.
std::size_t WithExponent(std::string_view text, std::size_t end)
{
    if (end >= text.size() || (text[end] != 'e' && text[end] != 'E')) {
        return end;
    }
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
        ++exponent;
    }
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    // An 'e' without digits after it is not part of the number: "2e+" ends after the 2.
    return exponentEnd > exponent ? exponentEnd : end;
}

// from_chars' general format: a decimal number, "inf", "infinity" or "nan" with an optional
// "(chars)", after an optional '-'; a value out of the type's range leaves value untouched.
template <typename Number>
std::from_chars_result Parse(
    const char* first, const char* last, Number& value, Number (*read)(const char*))
{
    const std::string_view text(first, static_cast<std::size_t>(last - first));
    // Only '-' is accepted as a sign; a leading '+' finds no mantissa and is refused, as in
    // from_chars.
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t start = negative ? 1 : 0;
    const std::string_view rest = text.substr(start);
    const Number sign = negative ? Number(-1) : Number(1);
    if (const std::size_t special = SpecialLength(rest); special > 0) {
        value = rest[0] == 'i' || rest[0] == 'I'
            ? sign * std::numeric_limits<Number>::infinity()
            : std::copysign(std::numeric_limits<Number>::quiet_NaN(), sign);
        return { first + start + special, std::errc {} };
    }
    const std::size_t mantissa = MantissaLength(rest);
    if (mantissa == 0) {
        return { first, std::errc::invalid_argument };
    }
    const std::size_t end = WithExponent(rest, mantissa);
    // The copy adds the terminator that strtod needs and cuts the input to the measured part, so
    // "0x1p3" is read as 0 and not as hexadecimal.
    const Number parsed = read(std::string(text.substr(0, start + end)).c_str());
    const bool overflow = std::isinf(parsed);
    // A zero result is an underflow only if the mantissa has a nonzero digit: "1e-999" is one,
    // "0e5" is a true zero.
    const bool underflow = parsed == 0
        && rest.substr(0, mantissa).find_first_of("123456789") != std::string_view::npos;
    if (overflow || underflow) {
        // The pointer still moves past the number, so a caller can tell where it ended.
        return { first + start + end, std::errc::result_out_of_range };
    }
    value = parsed;
    return { first + start + end, std::errc {} };
}

} // namespace

// Compiled whichever branch is chosen below, since the detail functions stand outside the #if.
std::to_chars_result PrintfToChars(char* first, char* last, double value)
{
    return Shortest(first, last, value, ReadDouble);
}

// Reading back as float needs fewer digits: 0.1f gives "0.1", where its value as a double would
// give "0.10000000149011612".
std::to_chars_result PrintfToChars(char* first, char* last, float value)
{
    return Shortest(first, last, value, ReadFloat);
}

std::to_chars_result PrintfToChars(
    char* first, char* last, double value, std::chars_format format, int precision)
{
    const char* conversion = "%.*g";
    if (format == std::chars_format::fixed) {
        conversion = "%.*f";
    } else if (format == std::chars_format::scientific) {
        conversion = "%.*e";
    }
    // For "%f" and "%e" the precision counts digits after the point, for "%g" significant digits.
    return Copy(first, last, Printed(conversion, precision, value));
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value)
{
    return Parse(first, last, value, ReadDouble);
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value)
{
    return Parse(first, last, value, ReadFloat);
}

} // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result FloatToChars(char* first, char* last, double value)
{
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value)
{
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatToChars(
    char* first, char* last, double value, std::chars_format format, int precision)
{
    return std::to_chars(first, last, value, format, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value)
{
    return std::from_chars(first, last, value);
}

#else

// The same five signatures as in the branch above, so callers need not know which one was built.
std::to_chars_result FloatToChars(char* first, char* last, double value)
{
    return detail::PrintfToChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value)
{
    return detail::PrintfToChars(first, last, value);
}

std::to_chars_result FloatToChars(
    char* first, char* last, double value, std::chars_format format, int precision)
{
    return detail::PrintfToChars(first, last, value, format, precision);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value)
{
    return detail::StrtodFromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value)
{
    return detail::StrtodFromChars(first, last, value);
}

#endif

} // namespace nalvor
