// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/csv_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

// The encodings in which a spreadsheet saves a table as text.
enum class TextEncoding
{
    Utf8,
    Utf8WithMark, // with the byte order mark that Windows programs put first
    Utf16Le, // "Texto Unicode", with its byte order mark
    Utf16Be,
    Windows1252, // what Spanish Excel and LibreOffice save as "CSV"
};

// The encoding's word in the scaling file and in --json.
std::string_view EncodingWord(TextEncoding encoding);
// The encoding as the summary, the dialog and the page name it.
std::string_view EncodingShown(TextEncoding encoding);

// How a table's bytes are to be read: the encoding found, or one of those given.
enum class EncodingChoice
{
    Automatic, // a byte order mark, else UTF-8 when the bytes are, else Windows-1252
    Utf8, // with or without its byte order mark
    Windows1252,
    Utf16, // little-endian unless a byte order mark says otherwise
};

// The choices' words on the command line and the page, in the dialog's order.
inline constexpr std::array<std::string_view, 4> kEncodingChoiceWords { "auto", "utf-8",
    "windows-1252", "utf-16" };
std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view word);

// Windows-1252's bytes as UTF-8, as DecodeText reads them.
std::string Windows1252Text(std::string_view bytes);

// The bytes as UTF-8 text without a byte order mark, and the encoding they were read in. Every
// byte is a character of Windows-1252: those that the standard leaves out are read as the C1
// controls of the same number, as web browsers read them; bytes that begin with UTF-8's mark are
// UTF-8 whatever follows. An error names the line of the first
// bytes that the encoding chosen cannot have; the text is then left as it was.
TableError DecodeText(
    std::string_view bytes, EncodingChoice choice, std::string& text, TextEncoding& found);

} // namespace nalvor
