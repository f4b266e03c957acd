// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_encoding.h"

#include <array>

namespace nalvor {

namespace {

// Ties each text encoding to its two fixed spellings in one constant table, which both public
// functions search through NamesOf.
struct EncodingNames
{
    TextEncoding encoding;
    std::string_view word;
    std::string_view shown;
};

// A new enumerator needs a row here, or NamesOf gives it the UTF-8 names.
constexpr std::array kEncodingNames {
    EncodingNames { TextEncoding::Utf8, "utf-8", "UTF-8" },
    EncodingNames { TextEncoding::Utf8WithMark, "utf-8-bom", "UTF-8 con BOM" },
    EncodingNames { TextEncoding::Utf16Le, "utf-16le", "UTF-16 LE" },
    EncodingNames { TextEncoding::Utf16Be, "utf-16be", "UTF-16 BE" },
    EncodingNames { TextEncoding::Windows1252, "windows-1252", "Windows-1252" },
};

const EncodingNames& NamesOf(TextEncoding encoding)
{
    for (const EncodingNames& names : kEncodingNames) {
        if (names.encoding == encoding) {
            return names;
        }
    }
    // Reached only by a value without a row, which then takes the names of the first one.
    return kEncodingNames.front();
}

} // namespace

std::string_view EncodingWord(TextEncoding encoding) { return NamesOf(encoding).word; }

std::string_view EncodingShown(TextEncoding encoding) { return NamesOf(encoding).shown; }

} // namespace nalvor
