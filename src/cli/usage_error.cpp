// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/usage_error.h"

#include "cli/cli_io.h"
#include "cli/command_line.h"

#include <ostream>

namespace nalvor {

// Prints the command and message, its usage line and a hint to --help; UsageLine must end its own
// line, as the hint follows directly.
int UsageError(const CommandSyntax& syntax, std::string_view message, std::ostream& err)
{
    err << "nalvor-cli " << syntax.name << ": " << message << '\n'
        << UsageLine(syntax) << "Más información con «nalvor-cli " << syntax.name << " --help».\n";
    return kExitUsage;
}

} // namespace nalvor
