// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/table_import.h"
#include "files/import/text_encoding.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// "Año;Clase\r\n1,5;Señal\r\n" as each program saves it.
const std::string kUtf8 = "A\xC3\xB1o;Clase\r\n1,5;Se\xC3\xB1\x61l\r\n";
// In Windows-1252 ñ is the single byte 0xF1. The a after it is written \x61 because a hex escape
// takes in every hex digit that follows, so "\xF1al" would be read as \xF1a and then l.
const std::string kWindows1252 = "A\xF1o;Clase\r\n1,5;Se\xF1\x61l\r\n";
// The text is full of zero bytes, so the length has to be given: 2 bytes of mark plus 22
// characters of 2 bytes make 46. The literal is split before 1 and 5 because a digit right after
// \0 would become part of the octal escape.
const std::string kUtf16Le = std::string("\xFF\xFE"
                                         "A\0\xF1\0o\0;\0C\0l\0a\0s\0e\0\r\0\n\0"
                                         "1\0,\0"
                                         "5\0;\0S\0e\0\xF1\0a\0l\0\r\0\n\0",
    46);
// Here the high byte comes first, so each zero stands before its letter. The length is again 46,
// which leaves out the terminator the compiler adds to the literal.
const std::string kUtf16Be = std::string("\xFE\xFF"
                                         "\0A\0\xF1\0o\0;\0C\0l\0a\0s\0e\0\r\0\n"
                                         "\0"
                                         "1\0,\0"
                                         "5\0;\0S\0e\0\xF1\0a\0l\0\r\0\n",
    46);

TEST(TextEncoding, FindsTheEncodingOrUsesTheOneChosen)
{
    // The expected text never includes the byte order mark; found is what tells that there was
    // one. UTF-16 without a mark, as in kUtf16Le.substr(2), is taken as little-endian. The six
    // bytes FF FE 34 D8 1E DD hold the surrogate pair D834 DD1E, which is 0x10000 + (0x34 << 10) +
    // 0x11E = U+1D11E.
    const struct
    {
        std::string bytes;
        EncodingChoice choice;
        TextEncoding found;
        std::string text;
    } cases[] = {
        { kUtf8, EncodingChoice::Automatic, TextEncoding::Utf8, kUtf8 },
        { "\xEF\xBB\xBF" + kUtf8, EncodingChoice::Automatic, TextEncoding::Utf8WithMark, kUtf8 },
        { kUtf16Le, EncodingChoice::Automatic, TextEncoding::Utf16Le, kUtf8 },
        { kUtf16Be, EncodingChoice::Automatic, TextEncoding::Utf16Be, kUtf8 },
        { kWindows1252, EncodingChoice::Automatic, TextEncoding::Windows1252, kUtf8 },
        { kWindows1252, EncodingChoice::Windows1252, TextEncoding::Windows1252, kUtf8 },
        // UTF-8's bytes read as Windows-1252 when the user says so: Ã and ±.
        { "\xC3\xB1", EncodingChoice::Windows1252, TextEncoding::Windows1252, "Ã±" },
        { "\xEF\xBB\xBF" + kUtf8, EncodingChoice::Utf8, TextEncoding::Utf8WithMark, kUtf8 },
        { kUtf16Le.substr(2), EncodingChoice::Utf16, TextEncoding::Utf16Le, kUtf8 },
        { kUtf16Be, EncodingChoice::Utf16, TextEncoding::Utf16Be, kUtf8 },
        { std::string("\xFF\xFE\x34\xD8\x1E\xDD", 6), EncodingChoice::Automatic,
            TextEncoding::Utf16Le, "𝄞" },
        { "", EncodingChoice::Automatic, TextEncoding::Utf8, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string text;
        // Starting from Utf16Be makes a found that DecodeText forgot to set fail in all but the
        // two cases that expect that value.
        TextEncoding found = TextEncoding::Utf16Be;
        const TableError error = DecodeText(c.bytes, c.choice, text, found);
        ASSERT_TRUE(error.Ok()) << error.message;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(found, c.found);
    }
}

TEST(TextEncoding, ReadsEveryByteOfWindows1252)
{
    // The standard's table for 0x80 to 0x9F; its five empty places are the C1 controls of the
    // same number.
    const std::string high = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
    std::string bytes;
    std::string expected;
    // In 0x01 to 0x7F a byte is the same in both encodings, so input and expected text grow alike.
    // Zero is left out of the input.
    for (int b = 1; b < 0x80; ++b) {
        bytes += static_cast<char>(b);
        expected += static_cast<char>(b);
    }
    // The high bytes go in by ascending value, so the expected text must be put together in the
    // same order: first the 32 characters of high, then those from 0xA0.
    for (int b = 0x80; b < 0x100; ++b) {
        bytes += static_cast<char>(b);
    }
    expected += high;
    // From 0xA0 on, the code point is the byte: two bytes 110000xx 10xxxxxx.
    for (int b = 0xA0; b < 0x100; ++b) {
        // For 0xF1 the first byte is 0xC0 | 3 = 0xC3 and the second 0x80 | 0x31 = 0xB1, the UTF-8
        // of ñ.
        expected += static_cast<char>(0xC0 | (b >> 6));
        expected += static_cast<char>(0x80 | (b & 0x3F));
    }
    std::string text;
    TextEncoding found = TextEncoding::Utf8;
    // Automatic cannot settle on UTF-8 here: 0x80 comes right after 0x7F, and a continuation byte
    // with no lead byte is not valid.
    ASSERT_TRUE(DecodeText(bytes, EncodingChoice::Automatic, text, found).Ok());
    EXPECT_EQ(found, TextEncoding::Windows1252);
    EXPECT_EQ(text, expected);
    // Eight bytes are the 3 of €, the 2 of U+0081 and the 3 of ‚. This pins an empty place of the
    // table between its two neighbours.
    EXPECT_EQ(text.substr(text.find("€"), 8), "€\xC2\x81‚");
}

TEST(TextEncoding, RefusesBytesThatTheEncodingChosenCannotHave)
{
    // Lines count from 1, and 0 means that no line is to blame, as when 45 bytes leave half a
    // UTF-16 unit at the end. A UTF-8 mark binds Automatic: the Windows-1252 bytes that it accepts
    // alone are refused after EF BB BF. The last case is a low surrogate with no high one before
    // it.
    const struct
    {
        std::string bytes;
        EncodingChoice choice;
        int line;
    } cases[] = {
        { kWindows1252, EncodingChoice::Utf8, 1 },
        { "a\nb\nSe\xF1\x61l\n", EncodingChoice::Utf8, 3 },
        { "\xEF\xBB\xBF" + kWindows1252, EncodingChoice::Automatic, 1 },
        { kUtf16Le.substr(0, 45), EncodingChoice::Utf16, 0 },
        // A high surrogate alone on the second line.
        { std::string("a\0\n\0\x34\xD8x\0", 8), EncodingChoice::Utf16, 2 },
        { std::string("\xFE\xFF\xDD\x1E", 4), EncodingChoice::Automatic, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The text held beforehand must outlive the refusal, so a caller can keep using it after
        // an error.
        std::string text = "antes";
        TextEncoding found = TextEncoding::Utf16Be;
        const TableError error = DecodeText(c.bytes, c.choice, text, found);
        EXPECT_FALSE(error.Ok());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(text, "antes");
    }
    std::string text;
    TextEncoding found = TextEncoding::Utf8;
    // 0xE9 opens a sequence of three bytes in UTF-8, but the input ends there. The message has to
    // name that byte in hexadecimal.
    EXPECT_EQ(DecodeText("a\xE9", EncodingChoice::Utf8, text, found).message,
        "la tabla no está en UTF-8: el byte 0xE9 de esta línea no lo es; elija otra codificación");
}

TEST(TextEncoding, NamesItsChoices)
{
    // The words are matched exactly, case included: "utf-8" is a choice and "UTF-8" is not.
    const std::pair<std::string_view, std::optional<EncodingChoice>> cases[] = {
        { "auto", EncodingChoice::Automatic },
        { "utf-8", EncodingChoice::Utf8 },
        { "windows-1252", EncodingChoice::Windows1252 },
        { "utf-16", EncodingChoice::Utf16 },
        { "latin1", std::nullopt },
        { "UTF-8", std::nullopt },
    };
    for (const auto& [word, choice] : cases) {
        EXPECT_EQ(EncodingChoiceNamed(word), choice) << word;
    }
}

TEST(TextEncoding, AWindows1252TableReadsAsItsUtf8Twin)
{
    ImportTable table;
    ASSERT_TRUE(
        ReadImportTable(kWindows1252, EncodingChoice::Automatic, std::nullopt, std::nullopt, table)
            .Ok());
    EXPECT_EQ(table.encoding, TextEncoding::Windows1252);
    // Delimiter and decimal comma come out of the decoded text, and the field "1,5" stays as text
    // with its comma.
    EXPECT_EQ(table.delimiter, ';');
    EXPECT_TRUE(table.decimalComma);
    EXPECT_EQ(table.header, (std::vector<std::string> { "Año", "Clase" }));
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0].fields, (std::vector<std::string> { "1,5", "Señal" }));
    EXPECT_EQ(FindColumn(table, "Año"), 0U);

    // The same table is passed again on purpose: after the refusal its encoding must still be that
    // of the first read.
    const TableError refused =
        ReadImportTable(kWindows1252, EncodingChoice::Utf8, std::nullopt, std::nullopt, table);
    EXPECT_EQ(refused.line, 1);
    EXPECT_EQ(table.encoding, TextEncoding::Windows1252);
}

} // namespace
} // namespace nalvor
