// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

// Numbers as the program writes and reads them: '.' as the decimal point and no grouping,
// whatever the process locale is.

// "%d" and "%.<decimals>f", appended, so that a whole file's text is built in one string.
void AppendInteger(std::string& out, long value);
void AppendFixed(std::string& out, double value, int decimals);

// "%.<decimals>f".
std::string FixedText(double value, int decimals);

// "%.<significantDigits>g".
std::string GeneralText(double value, int significantDigits);

// printf's "%*d" and "%*.*f": right-aligned in at least width places.
std::string FormatInteger(long value, int width);
std::string FormatFixed(double value, int width, int precision);

// The shortest text that reads back as the same value.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The number when the whole text is one, an optional leading '+' allowed.
std::optional<int> ParseInt(std::string_view text);
// Any double that ShortestText writes, "nan" and "inf" among them.
std::optional<double> ParseDouble(std::string_view text);

} // namespace nalvor
