// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include "cli/command_syntax.h"
#include "cli/map_commands.h"
#include "cli/render_command.h"
#include "cli/report_command.h"
#include "cli/subcommand_table.h"
#include "cli/sweep_commands.h"
#include "cli/sweep_syntax.h"
#include "cli/training_commands.h"

#include <array>

namespace nalvor {

namespace {

constexpr std::array<Subcommand, 12> kSubcommands { {
    { TrainSyntax, RunTrainCommand },
    { ContinueSyntax, RunContinueCommand },
    { WinnersSyntax, RunWinnersCommand },
    { ActivitySyntax, RunActivityCommand },
    { QualitySyntax, RunQualityCommand },
    { UMatrixSyntax, RunUMatrixCommand },
    { HitsSyntax, RunHitsCommand },
    { ExportSyntax, RunExportCommand },
    { RenderSyntax, RunRenderCommand },
    { ReportSyntax, RunReportCommand },
    { SweepSyntax, RunSweepCommand },
    { SweepMergeSyntax, RunSweepMergeCommand },
} };

} // namespace

int RunCli(std::span<const std::string> words, CliIo& io)
{
    return RunSubcommands(kSubcommands, words, io);
}

} // namespace nalvor
