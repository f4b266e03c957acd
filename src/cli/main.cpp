// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/cli_io.h"
#include "cli/closed_streams.h"
#include "cli/standard_input.h"
#include "cli/standard_output.h"
#ifdef NALVOR_CLI_DRAWS
#include "cli/report_command.h"
#endif

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A build without Qt writes no report; its --report says so.
#ifdef NALVOR_CLI_DRAWS
constexpr nalvor::PracticeReportMaker kReportMaker = nalvor::PracticeReportPdf;
#else
constexpr nalvor::PracticeReportMaker kReportMaker = nullptr;
#endif

} // namespace

int main(int argc, char** argv)
{
    const nalvor::ClosedStreams closed = nalvor::FindClosedStreams();
    // A reader that goes away shows as a failed write, not as a signal that kills the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::DescriptorInput input(STDIN_FILENO, closed.input);
    std::istream in(&input);
    nalvor::DescriptorOutput output(STDOUT_FILENO, closed.output);
    std::ostream out(&output);
    nalvor::CliIo io { in, out, std::cerr, isatty(STDERR_FILENO) == 1, kReportMaker, &input };
    const int exitCode = nalvor::RunCli(words, io);
    out.flush();
    return nalvor::FinishStandardOutput(output, exitCode, io);
}
