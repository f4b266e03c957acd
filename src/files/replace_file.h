// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_set.h"

#include <filesystem>
#include <string_view>

namespace nalvor {

class FileSink;

// Saves content as target without ever leaving target half-written: the bytes go to a new file
// of a short random name in the same folder, created exclusively so that no other save or
// leftover can share it, put on the disk, and only then renamed over target, whose folder is
// then put on the disk too. A target that is a symbolic link is written through to the file it
// points to; an existing file keeps its permissions, and its owner and group where the system
// allows, and one the user may not write is refused. A device or a pipe (such as /dev/null or a
// named pipe) is written in place, never replaced, and so is a name of one of the process's own
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N), written where the descriptor stands.
// The new file is removed if SIGINT, SIGTERM or SIGHUP ends the process during the save.
// On any failure the new file is removed, target is left as it was, the result is false and
// errno tells why (0 when the system gave no reason).
[[nodiscard]] bool ReplaceFile(
    const std::filesystem::path& target, std::string_view content, FileSink& sink);

} // namespace nalvor
