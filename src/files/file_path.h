// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace nalvor {

// The path that a UTF-8 text names, as the file system spells it.
std::filesystem::path PathFromUtf8(std::string_view text);

// The last part of a UTF-8 path, the file's own name, in UTF-8.
std::string FileNameOf(std::string_view utf8Path);

// Opens a file for reading its bytes; false, with errno telling why, when it is missing, a
// folder or unreadable.
[[nodiscard]] bool OpenForReading(std::ifstream& in, std::string_view utf8Path);

} // namespace nalvor
