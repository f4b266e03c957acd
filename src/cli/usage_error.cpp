// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/usage_error.h"

#include "cli/cli_io.h"
#include "cli/command_line.h"

#include <ostream>

namespace nalvor {

// Prints the message behind the program and subcommand names, then the usage line and a pointer to
// --help; callers return its result as their exit code.
int UsageError(const CommandSyntax& syntax, std::string_view message, const CliIo& io)
{
    io.err << io.program << ' ' << syntax.name << ": " << message << '\n'
           << UsageLine(syntax, io.program) << "Más información con «" << io.program << ' '
           << syntax.name << " --help».\n";
    return kExitUsage;
}

} // namespace nalvor
