#pragma once

#include <string>

namespace nalvor {

// Append numbers as "%d" and "%.<decimals>f" write them in the "C" locale, whatever the
// process locale is.
void AppendInteger(std::string& out, int value);
void AppendFixed(std::string& out, double value, int decimals);

} // namespace nalvor
