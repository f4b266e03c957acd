// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

struct CliIo;
struct CommandSyntax;

// Writes the message and the usage of the subcommand on io.err; returns the exit code of a usage
// error.
int UsageError(const CommandSyntax& syntax, std::string_view message, const CliIo& io);

} // namespace nalvor
