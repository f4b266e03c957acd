// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file.h"

#include "files/file_path.h"

#include <array>
#include <cerrno>
#include <fstream>

namespace nalvor {

// Reads a file in chunks into a local string and moves it into text only at the end, so that a
// failure part way leaves text untouched.
bool ReadWholeFile(std::string_view utf8Path, std::size_t limit, std::string& text)
{
    std::ifstream in;
    if (!OpenForReading(in, utf8Path)) {
        return false;
    }
    std::string read;
    std::array<char, 8192> chunk {};
    // A partly filled last chunk makes read fail, yet gcount still counts its bytes: 10000 bytes
    // arrive as 8192, then 1808.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        read.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (read.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
    if (in.bad()) {
        errno = EIO;
        return false;
    }
    text = std::move(read);
    return true;
}

} // namespace nalvor
