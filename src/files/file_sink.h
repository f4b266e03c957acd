// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

// Where the bytes of a file being saved go; tests put one that fails in place of the disk.
class FileSink
{
public:
    virtual ~FileSink() = default;

    // Writes every byte to the open file; false, with errno telling why, when any did not.
    [[nodiscard]] virtual bool Write(int descriptor, std::string_view bytes) = 0;
    // Puts what was written to the file, or to a folder's list of names, on the disk itself.
    [[nodiscard]] virtual bool Sync(int descriptor) = 0;
};

class DiskFileSink final : public FileSink
{
public:
    bool Write(int descriptor, std::string_view bytes) override;
    bool Sync(int descriptor) override;
};

// Writes every byte, going on after a short write or an interruption; 0 or the errno that
// stopped it.
[[nodiscard]] int WriteAll(int descriptor, std::string_view bytes);

} // namespace nalvor
