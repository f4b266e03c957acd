// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shown_text.h"

#include <algorithm>

namespace nalvor {

namespace {

constexpr std::size_t kShownBytes = 32;

} // namespace

std::string WithoutControlBytes(std::string_view text)
{
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) {
            // Where char is signed, the bytes of a UTF-8 letter are negative and would pass as
            // below 0x20, turning accents into '?'.
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20U || byte == 0x7FU;
        },
        '?');
    return shown;
}

std::string ShownText(std::string_view text)
{
    std::size_t length = std::min(text.size(), kShownBytes);
    // A continuation byte at the cut means a letter straddles it: with a two-byte letter at 31 and
    // 32, length drops to 31.
    while (length < text.size() && length > 0
        && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U) {
        --length;
    }
    return "«" + WithoutControlBytes(text.substr(0, length)) + (length < text.size() ? "…»" : "»");
}

} // namespace nalvor
