// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

// Where the first byte is that starts no well-formed UTF-8 sequence (an overlong form, a
// surrogate or a code point past U+10FFFF among them); nothing when the text is all UTF-8.
std::optional<std::size_t> FirstNonUtf8(std::string_view text);

// The code point, below U+110000 and no surrogate, in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

} // namespace nalvor
