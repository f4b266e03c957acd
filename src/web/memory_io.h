// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_io.h"

#include <sstream>
#include <string>

namespace nalvor {

// What nalvor-cli's file operations read from and write to, kept in memory.
struct MemoryIo
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err, false };
};

// The message that the command-line tool would print, without its program name.
std::string Message(const std::ostringstream& err);

} // namespace nalvor
