// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_sink.h"

#include <cerrno>
#include <unistd.h>

namespace nalvor {

int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write of nothing would repeat for ever; the disk has no room left.
        if (written == 0) {
            return ENOSPC;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool DiskFileSink::Write(int descriptor, std::string_view bytes)
{
    const int error = WriteAll(descriptor, bytes);
    errno = error;
    return error == 0;
}

bool DiskFileSink::Sync(int descriptor) { return ::fsync(descriptor) == 0; }

} // namespace nalvor
