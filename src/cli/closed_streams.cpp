// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/closed_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace nalvor {

namespace {

bool IsClosed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

// Where the system refuses even this, the descriptor stays closed, as the shell left it.
void HoldWithNothing(int descriptor)
{
    const int held = ::open("/dev/null", O_RDONLY);
    // With standard input closed too, /dev/null lands there first.
    if (held >= 0 && held != descriptor) {
        ::dup2(held, descriptor);
        ::close(held);
    }
}

} // namespace

ClosedStreams FindClosedStreams()
{
    const ClosedStreams closed { IsClosed(STDIN_FILENO), IsClosed(STDOUT_FILENO) };
    for (const int descriptor : { STDOUT_FILENO, STDERR_FILENO }) {
        if (IsClosed(descriptor)) {
            HoldWithNothing(descriptor);
        }
    }
    return closed;
}

} // namespace nalvor
