// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/field_rules.h"

#include "core/float_chars.h"
#include "core/limits.h"
#include "core/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace nalvor {

namespace {

// Converts the text of an edit field to a number or a refusal, and formats values back into field
// text. Both conversions trim blanks, check the form of the text by hand, parse it and only then
// compare it with the range. An outcome is accepted when its message is empty, so each failing
// path must return some text. The range messages use the same formatters as the fields.
constexpr std::string_view kNotANumber = "Please enter a number.";
constexpr std::string_view kNotAnInteger = "Please enter an integer.";

std::string_view TrimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The cast matters because isdigit is undefined for a negative char, which a byte of an accented
// letter can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Gives the index of the first character that is not a digit, or the size of the text. A result
// equal to the starting index means that no digit was found, and the callers rely on this.
std::size_t SkipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// from_chars takes a minus sign but refuses a plus, so "+5" has to become "5" first.
std::string_view WithoutPlusSign(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

// Plain decimal notation only: from_chars would also take "inf", "nan" and hexadecimal forms.
bool IsDecimalNumber(std::string_view text)
{
    std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const std::size_t integerEnd = SkipDigits(text, at);
    std::size_t mantissaDigits = integerEnd - at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, at + 1);
        // The 1 taken away is the point itself: in "12.5" the integer part ends at 2 and the
        // fraction at 4, which adds 1 digit for a total of 3.
        mantissaDigits += fractionEnd - at - 1;
        at = fractionEnd;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, while "." and "-" do not.
    if (mantissaDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponentEnd = SkipDigits(text, at);
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (exponentEnd == at) {
            return false;
        }
        at = exponentEnd;
    }
    // Anything left over refuses the text: for "1,5" the scan stops at index 1 of 3.
    return at == text.size();
}

float NarrowToFloat(double value)
{
    // A value beyond the float range would be undefined to convert; it is out of every range.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value));
    }
    return static_cast<float>(value);
}

} // namespace

FieldOutcome<float> ConvertNumberField(std::string_view text, NumberRange range)
{
    const std::string_view number = TrimBlanks(text);
    if (!IsDecimalNumber(number)) {
        return { 0.0F, std::string(kNotANumber) };
    }
    const std::string_view digits = WithoutPlusSign(number);
    double parsed = 0.0;
    const auto [end, error] = FloatFromChars(digits.data(), digits.data() + digits.size(), parsed);
    // A number that the parser reports as an error gets this message too, not the one about the
    // range.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return { 0.0F, std::string(kNotANumber) };
    }
    // Narrowed before the comparison so that the text and the bound round alike: "0.99" becomes
    // exactly 0.99F and passes as the upper bound of the learning rate.
    const float value = NarrowToFloat(parsed);
    if (value < range.low || value > range.high) {
        return { value,
            "Please enter a number between " + FormatNumberField(range.low) + " and "
                + FormatNumberField(range.high) + "." };
    }
    return { value, {} };
}

FieldOutcome<int> ConvertIntegerField(std::string_view text, IntegerRange range)
{
    const std::string_view number = TrimBlanks(text);
    const bool negative = !number.empty() && number.front() == '-';
    const std::string_view magnitude = negative ? number.substr(1) : WithoutPlusSign(number);
    // The sign is already off, so only digits may remain: "-", "-+5" and "+-5" all fail here.
    if (magnitude.empty() || SkipDigits(magnitude, 0) != magnitude.size()) {
        return { 0, std::string(kNotAnInteger) };
    }
    long long parsed = 0;
    const std::from_chars_result result =
        std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), parsed);
    // Negating before the error check does no harm: the magnitude is never negative, and on
    // overflow from_chars leaves parsed at 0.
    if (negative) {
        parsed = -parsed;
    }
    // The 16-bit limit comes before the field's own range. For a field of 1 to 20, "40000" is
    // refused as not an integer, whereas "500" gets the message that names the bounds.
    if (result.ec != std::errc() || parsed < kInt16Min || parsed > kInt16Max) {
        return { 0, std::string(kNotAnInteger) };
    }
    const int value = static_cast<int>(parsed);
    if (value < range.low || value > range.high) {
        return { value,
            "Please enter an integer between " + FormatIntegerField(range.low) + " and "
                + FormatIntegerField(range.high) + "." };
    }
    return { value, {} };
}

std::string FormatNumberField(float value)
{
    // %g's text in the C locale: under the user's locale snprintf would write a decimal comma,
    // which the field then refuses.
    constexpr int kSignificantDigits = 6;
    return GeneralText(static_cast<double>(value), kSignificantDigits);
}

std::string FormatIntegerField(int value) { return std::to_string(value); }

} // namespace nalvor
