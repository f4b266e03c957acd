// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/standard_output.h"
#include "cli/subcommand_table.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

// The Node command calls this with its arguments, for nalvor-cli's subcommands that need no Qt;
// the page never runs it.
int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    nalvor::CliIo io { std::cin, out, std::cerr, false };
    const int exitCode = nalvor::RunSubcommands(nalvor::FileSubcommands(), words, io);
    out.flush();
    return nalvor::FinishStandardOutput(output, exitCode, std::cerr);
}
