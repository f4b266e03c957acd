// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace nalvor {

// The text with every byte that would disturb a terminal, a control byte, shown as '?'.
std::string WithoutControlBytes(std::string_view text);

// Enough of a piece of a file to recognise it in a message, between « and », without control
// bytes: at most 32 bytes, a cut marked by … and never splitting a UTF-8 letter.
std::string ShownText(std::string_view text);

} // namespace nalvor
