#pragma once

#include <cstddef>
#include <string>

namespace nalvor {

// Both saved formats write weights with seven decimals.
inline constexpr int kWeightDecimals = 7;
// Room for a typical weight and its separator, to size a file's text before it is built.
inline constexpr std::size_t kBytesPerWeight = 12;

// Append numbers as "%d" and "%.<decimals>f" write them in the "C" locale, whatever the
// process locale is.
void AppendInteger(std::string& out, int value);
void AppendFixed(std::string& out, double value, int decimals);

} // namespace nalvor
