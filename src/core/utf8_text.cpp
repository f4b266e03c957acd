// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8_text.h"

namespace nalvor {

namespace {

// Checks and writes UTF-8 by the bit layout of its sequences of one to four bytes. FirstNonUtf8
// walks a text from one sequence to the next, taking each length from SequenceAt and stopping
// where that is 0. AppendUtf8 goes the other way and turns one code point into bytes, leaving its
// range to the caller. The functions share no state.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

unsigned Byte(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// The length of the well-formed sequence at the offset, or 0.
std::size_t SequenceAt(std::string_view text, std::size_t at)
{
    const unsigned lead = Byte(text, at);
    if (lead < 0x80U) {
        return 1;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code = lead & 0x1FU;
        // The least code that needs this length. C0 80 decodes to 0, below 0x80, and is refused at
        // the end as overlong.
        smallest = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
        smallest = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code = lead & 0x07U;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop, which would otherwise read past the end of a sequence cut short.
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned next = Byte(text, at + k);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        // Each further byte brings six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6U) | (next & 0x3FU);
    }
    const bool surrogate = code >= kFirstSurrogate && code <= kLastSurrogate;
    return code < smallest || code > kLastCodePoint || surrogate ? 0 : length;
}

} // namespace

std::optional<std::size_t> FirstNonUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceAt(text, at);
        if (length == 0) {
            return at;
        }
        // The length is at least 1 here, so the walk always advances.
        at += length;
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t code)
{
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0U | (code >> 6U));
        put(0x80U | (code & 0x3FU));
    } else if (code < 0x10000) {
        put(0xE0U | (code >> 12U));
        put(0x80U | ((code >> 6U) & 0x3FU));
        put(0x80U | (code & 0x3FU));
    } else {
        put(0xF0U | (code >> 18U));
        put(0x80U | ((code >> 12U) & 0x3FU));
        put(0x80U | ((code >> 6U) & 0x3FU));
        put(0x80U | (code & 0x3FU));
    }
}

} // namespace nalvor
