// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace nalvor {

// The path that a UTF-8 text names, as the file system spells it.
std::filesystem::path PathFromUtf8(std::string_view text);

// Opens a file for reading its bytes; false, with errno telling why, when it is missing, a
// folder or unreadable.
[[nodiscard]] bool OpenForReading(std::ifstream& in, std::string_view utf8Path);

} // namespace nalvor
