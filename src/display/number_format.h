#pragma once

#include <string>

namespace nalvor {

// printf's "%*d": right-aligned in at least width places.
std::string FormatInteger(long value, int width);

// printf's "%*.*f" with '.' as the decimal point whatever the process locale.
std::string FormatFixed(double value, int width, int precision);

} // namespace nalvor
