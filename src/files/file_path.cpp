// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_path.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace nalvor {

std::filesystem::path PathFromUtf8(std::string_view text)
{
    return { std::u8string(text.begin(), text.end()) };
}

std::string FileNameOf(std::string_view utf8Path)
{
    const std::u8string name = PathFromUtf8(utf8Path).filename().u8string();
    return { name.begin(), name.end() };
}

bool OpenForReading(std::ifstream& in, std::string_view utf8Path)
{
    const std::filesystem::path path = PathFromUtf8(utf8Path);
    std::error_code error;
    // A folder opens like a file on some systems and then reads as empty.
    if (path.empty() || std::filesystem::is_directory(path, error)) {
        errno = path.empty() ? ENOENT : EISDIR;
        return false;
    }
    in.open(path, std::ios::in | std::ios::binary);
    return in.is_open();
}

} // namespace nalvor
