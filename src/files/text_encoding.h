// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace nalvor
