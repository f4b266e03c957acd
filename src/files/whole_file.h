// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvor {

// Reads every byte of the file at the UTF-8 path into text; false, with errno telling why, when
// it cannot be read or holds more than limit bytes (EFBIG). text is left as it was then.
[[nodiscard]] bool ReadWholeFile(std::string_view utf8Path, std::size_t limit, std::string& text);

} // namespace nalvor
