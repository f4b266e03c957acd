// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nalvor {

// Inclusive bounds of a real field, compared in single precision.
struct NumberRange
{
    float low;
    float high;
};

// Inclusive bounds of an integer field.
struct IntegerRange
{
    int low;
    int high;
};

// The value a field's text converts to, or the message that refuses the text.
template <typename T> struct FieldOutcome
{
    T value {};
    std::string refusal;

    bool Accepted() const { return refusal.empty(); }
};

// A decimal number within the range, as a dialog's edit field takes it.
FieldOutcome<float> ConvertNumberField(std::string_view text, NumberRange range);

// A decimal integer of 16 bits within the range.
FieldOutcome<int> ConvertIntegerField(std::string_view text, IntegerRange range);

// A value as its edit field shows it: up to six significant digits, like printf's %g in the C
// locale, whatever the user's locale.
std::string FormatNumberField(float value);
std::string FormatIntegerField(int value);

} // namespace nalvor
