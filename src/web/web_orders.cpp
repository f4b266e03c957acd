// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/closed_streams.h"
#include "cli/standard_input.h"
#include "cli/standard_output.h"
#include "cli/subcommand_table.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

// The Node command calls this with its name and its arguments, for nalvor-cli's subcommands that
// need no Qt; the page never runs it. The standard streams are set up as nalvor-cli's: the Node
// command closes the module's standard input where the shell left its own closed.
int main(int argc, char** argv)
{
    const nalvor::ClosedStreams closed = nalvor::FindClosedStreams();
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::DescriptorInput input(STDIN_FILENO, closed.input);
    std::istream in(&input);
    nalvor::DescriptorOutput output(STDOUT_FILENO, closed.output);
    std::ostream out(&output);
    nalvor::CliIo io { in, out, std::cerr, false, nullptr, &input, argv[0] };
    const int exitCode = nalvor::RunSubcommands(nalvor::FileSubcommands(), words, io);
    out.flush();
    return nalvor::FinishStandardOutput(output, exitCode, io);
}
