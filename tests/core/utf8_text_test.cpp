// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8_text.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Checks the UTF-8 helpers in both directions against bytes written out by hand: finding where a
// text stops being well formed, and encoding one code point. Most cases sit at the limits of a
// sequence length or of the valid range.
TEST(Utf8Text, FindsTheFirstByteThatStartsNoWellFormedSequence)
{
    const struct
    {
        std::string text;
        // Offset where the bad sequence starts, not of the byte that breaks it: C3 28 gives 0. A
        // wholly well-formed text, the empty one included, gives nullopt.
        std::optional<std::size_t> first;
    } cases[] = {
        { "", std::nullopt },
        { "Año;Señal €𝄞", std::nullopt },
        { "\x7F", std::nullopt },
        { "A\xF1o", 1 }, // Windows-1252's ñ
        { "ab\xC3", 2 }, // cut at the end
        { "\xC3\x28", 0 }, // no continuation
        { "\xC0\xAF", 0 }, // overlong '/'
        { "\xE0\x80\xAF", 0 }, // overlong
        { "\xED\xA0\x80", 0 }, // a surrogate
        { "\xF4\x90\x80\x80", 0 }, // past U+10FFFF
        { "\xF4\x8F\xBF\xBF", std::nullopt }, // U+10FFFF
        { "\x80", 0 },
        { "ok\xF8\x88\x80\x80\x80", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstNonUtf8(c.text), c.first);
    }
}

TEST(Utf8Text, WritesEachCodePointAsItsBytes)
{
    const std::pair<char32_t, std::string> cases[] = {
        { U'A', "A" },
        { 0x7F, "\x7F" },
        { 0x81, "\xC2\x81" },
        { U'ñ', "\xC3\xB1" },
        { 0x7FF, "\xDF\xBF" },
        { U'€', "\xE2\x82\xAC" },
        { 0xFFFF, "\xEF\xBF\xBF" },
        { 0x1D11E, "\xF0\x9D\x84\x9E" },
        { 0x10FFFF, "\xF4\x8F\xBF\xBF" },
    };
    for (const auto& [code, bytes] : cases) {
        SCOPED_TRACE(bytes);
        // Starting from a non-empty string shows that AppendUtf8 adds to the text and does not
        // replace it.
        std::string out = "x";
        AppendUtf8(out, code);
        EXPECT_EQ(out, "x" + bytes);
    }
}

} // namespace
} // namespace nalvor
