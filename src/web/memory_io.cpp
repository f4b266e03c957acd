// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/memory_io.h"

#include <string_view>

namespace nalvor {

// Cuts a captured error stream down to its message: one leading program name and every trailing
// newline go, so "nalvor-cli: refused\n" gives "refused".
std::string Message(const std::ostringstream& err)
{
    std::string text = err.str();
    constexpr std::string_view kProgram = "nalvor-cli: ";
    if (text.starts_with(kProgram)) {
        text.erase(0, kProgram.size());
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

} // namespace nalvor
