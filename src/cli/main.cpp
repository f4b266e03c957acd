// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/cli_io.h"
#include "cli/report_command.h"
#include "cli/standard_output.h"

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    // A reader that goes away shows as a failed write, not as a signal that kills the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    nalvor::CliIo io { std::cin, out, std::cerr, isatty(STDERR_FILENO) == 1,
        nalvor::WritePracticeReport };
    const int exitCode = nalvor::RunCli(words, io);
    out.flush();
    return nalvor::FinishStandardOutput(output, exitCode, std::cerr);
}
