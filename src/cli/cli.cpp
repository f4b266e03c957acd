// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include "cli/command_syntax.h"
#include "cli/subcommand_table.h"
#include "cli/sweep/commands.h"
#include "cli/sweep/syntax.h"

#ifdef NALVOR_CLI_DRAWS
#include "cli/animate_command.h"
#include "cli/render_command.h"
#include "cli/report_command.h"
#endif

#include <array>
#include <vector>

namespace nalvor {

namespace {

// The subcommands that draw with Qt, when built, and those that run on threads.
constexpr auto kQtSubcommands = std::to_array<Subcommand>({
#ifdef NALVOR_CLI_DRAWS
    { RenderSyntax, RunRenderCommand },
    { AnimateSyntax, RunAnimateCommand },
    { ReportSyntax, RunReportCommand },
#endif
    { SweepSyntax, RunSweepCommand },
    { SweepMergeSyntax, RunSweepMergeCommand },
});

} // namespace

// The list is built by the first call and never changes after it, so the span handed out stays
// valid for later callers.
std::span<const Subcommand> CliSubcommands()
{
    static const std::vector<Subcommand> all = [] {
        // Both calls have to give the same underlying sequence, since the vector is filled from
        // the begin of one to the end of the other. The table's order is the order of the list: a
        // new entry of kQtSubcommands comes after all of FileSubcommands.
        std::vector<Subcommand> subcommands(FileSubcommands().begin(), FileSubcommands().end());
        subcommands.insert(subcommands.end(), kQtSubcommands.begin(), kQtSubcommands.end());
        return subcommands;
    }();
    return all;
}

int RunCli(std::span<const std::string> words, CliIo& io)
{
    return RunSubcommands(CliSubcommands(), words, io);
}

} // namespace nalvor
