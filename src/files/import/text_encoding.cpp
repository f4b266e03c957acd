// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/text_encoding.h"

#include "core/utf8_text.h"

#include <algorithm>

namespace nalvor {

namespace {

struct EncodingNames
{
    TextEncoding encoding;
    std::string_view word;
    std::string_view shown;
};

// NamesOf searches these rows by encoding, so only the first one's place matters: it is the
// fallback.
constexpr std::array kEncodingNames {
    EncodingNames { TextEncoding::Utf8, "utf-8", "UTF-8" },
    EncodingNames { TextEncoding::Utf8WithMark, "utf-8-bom", "UTF-8 con BOM" },
    EncodingNames { TextEncoding::Utf16Le, "utf-16le", "UTF-16 LE" },
    EncodingNames { TextEncoding::Utf16Be, "utf-16be", "UTF-16 BE" },
    EncodingNames { TextEncoding::Windows1252, "windows-1252", "Windows-1252" },
};

// The byte order mark U+FEFF as each encoding writes it; DecodeText cuts off the mark of the
// encoding it reads, except under Windows-1252.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Windows-1252's characters for the bytes 0x80 to 0x9F; the others are Latin-1's.
constexpr std::array<char32_t, 32> kWindows1252High { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E,
    0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
    0x009D, 0x017E, 0x0178 };
constexpr unsigned kFirstHigh = 0x80;

// High surrogates run from 0xD800 to 0xDBFF and low ones from 0xDC00 to 0xDFFF; kPastSurrogates is
// the first code after both.
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kPastSurrogates = 0xE000;

const EncodingNames& NamesOf(TextEncoding encoding)
{
    for (const EncodingNames& names : kEncodingNames) {
        if (names.encoding == encoding) {
            return names;
        }
    }
    return kEncodingNames.front();
}

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    // substr stops at the end of the text, so bytes shorter than the mark compare unequal instead
    // of being read past their end.
    return bytes.substr(0, mark.size()) == mark;
}

int LineAt(std::string_view bytes, std::size_t at)
{
    return 1
        + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

TableError NotUtf8(std::string_view bytes, std::size_t at)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // Unsigned, since a char above 0x7F may be negative and would then index kDigits out of range;
    // 0xE9 gives the digits E and 9.
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const std::string shown { '0', 'x', kDigits[byte >> 4U], kDigits[byte & 0xFU] };
    return { LineAt(bytes, at), 0,
        "la tabla no está en UTF-8: el byte " + shown
            + " de esta línea no lo es; elija otra codificación" };
}

// The UTF-16 code units, two bytes each, as UTF-8; the line of a lone surrogate is counted in
// the text read before it.
TableError Utf16Text(std::string_view bytes, bool bigEndian, std::string& text)
{
    // With an odd count the last step would make unit read one byte past the end.
    if (bytes.size() % 2 != 0) {
        return { 0, 0,
            "la tabla no está en UTF-16: tiene un número impar de bytes; elija otra "
            "codificación" };
    }
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8U) | second : (second << 8U) | first);
    };
    // Built apart from text, which changes only once all the units have been read.
    std::string read;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t code = unit(at);
        if (code >= kHighSurrogate && code < kPastSurrogates) {
            // A pair is a high surrogate followed by a whole low one; at + 3 is the second unit's
            // last byte, so the test keeps unit within the bytes. A low surrogate that comes first
            // is refused here too.
            const bool paired = code < kLowSurrogate && at + 3 < bytes.size()
                && unit(at + 2) >= kLowSurrogate && unit(at + 2) < kPastSurrogates;
            if (!paired) {
                return { 1 + static_cast<int>(std::count(read.begin(), read.end(), '\n')), 0,
                    "la tabla no está en UTF-16: esta línea tiene medio carácter; elija otra "
                    "codificación" };
            }
            at += 2;
            // Each surrogate holds ten bits of the code less 0x10000: 0xD83D 0xDE00 gives 0x10000
            // + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - kHighSurrogate) << 10U) + (unit(at) - kLowSurrogate);
        }
        AppendUtf8(read, code);
    }
    text = std::move(read);
    return {};
}

} // namespace

std::string Windows1252Text(std::string_view bytes)
{
    std::string text;
    // Bytes from 0x80 up take two or three bytes in UTF-8; the extra half only saves
    // reallocations.
    text.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // 0x80 is the table's entry 0, U+20AC, while 0xE9 lies beyond the table and is U+00E9 as
        // it stands.
        const bool high = byte >= kFirstHigh && byte < kFirstHigh + kWindows1252High.size();
        AppendUtf8(text, high ? kWindows1252High[byte - kFirstHigh] : char32_t { byte });
    }
    return text;
}

std::string_view EncodingWord(TextEncoding encoding) { return NamesOf(encoding).word; }

std::string_view EncodingShown(TextEncoding encoding) { return NamesOf(encoding).shown; }

std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view word)
{
    const auto* const found =
        std::find(kEncodingChoiceWords.begin(), kEncodingChoiceWords.end(), word);
    if (found == kEncodingChoiceWords.end()) {
        return std::nullopt;
    }
    // The position is the value, so kEncodingChoiceWords must keep the order of EncodingChoice:
    // "windows-1252" is at 2, as Windows1252 is.
    return static_cast<EncodingChoice>(found - kEncodingChoiceWords.begin());
}

TableError DecodeText(
    std::string_view bytes, EncodingChoice choice, std::string& text, TextEncoding& found)
{
    const bool utf16Marked = StartsWith(bytes, kUtf16LeMark) || StartsWith(bytes, kUtf16BeMark);
    if (choice == EncodingChoice::Utf16 || (choice == EncodingChoice::Automatic && utf16Marked)) {
        const bool bigEndian = StartsWith(bytes, kUtf16BeMark);
        const std::size_t mark = utf16Marked ? kUtf16LeMark.size() : 0;
        if (TableError error = Utf16Text(bytes.substr(mark), bigEndian, text); !error.Ok()) {
            return error;
        }
        found = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        return {};
    }
    const bool utf8Marked = StartsWith(bytes, kUtf8Mark);
    // Chosen outright, Windows-1252 reads even a mark's bytes as characters, and it cannot fail.
    if (choice == EncodingChoice::Windows1252) {
        text = Windows1252Text(bytes);
        found = TextEncoding::Windows1252;
        return {};
    }
    const std::string_view body = bytes.substr(utf8Marked ? kUtf8Mark.size() : 0);
    const std::optional<std::size_t> wrong = FirstNonUtf8(body);
    if (!wrong) {
        text = body;
        found = utf8Marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
        return {};
    }
    if (choice == EncodingChoice::Utf8 || utf8Marked) {
        // The offset found counts from the body; the mark's length, 3 or 0, is added back to place
        // it in bytes.
        return NotUtf8(bytes, *wrong + (bytes.size() - body.size()));
    }
    // Reached only with Automatic, when the bytes have no mark and are not UTF-8.
    text = Windows1252Text(bytes);
    found = TextEncoding::Windows1252;
    return {};
}

} // namespace nalvor
