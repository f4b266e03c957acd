// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_commands.h"
#include "cli/standard_output.h"
#include "cli/subcommand_table.h"
#include "cli/training_commands.h"

#include <array>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// nalvor-cli's subcommands that read and write files only: no images, no threads.
constexpr std::array<nalvor::Subcommand, 8> kWebSubcommands { {
    { nalvor::TrainSyntax, nalvor::RunTrainCommand },
    { nalvor::ContinueSyntax, nalvor::RunContinueCommand },
    { nalvor::WinnersSyntax, nalvor::RunWinnersCommand },
    { nalvor::ActivitySyntax, nalvor::RunActivityCommand },
    { nalvor::QualitySyntax, nalvor::RunQualityCommand },
    { nalvor::UMatrixSyntax, nalvor::RunUMatrixCommand },
    { nalvor::HitsSyntax, nalvor::RunHitsCommand },
    { nalvor::ExportSyntax, nalvor::RunExportCommand },
} };

} // namespace

// The Node command calls this with its arguments; the page never runs it.
int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    nalvor::CliIo io { std::cin, out, std::cerr, false };
    const int exitCode = nalvor::RunSubcommands(kWebSubcommands, words, io);
    out.flush();
    return nalvor::FinishStandardOutput(output, exitCode, std::cerr);
}
