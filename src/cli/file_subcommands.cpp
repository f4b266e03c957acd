// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_syntax.h"
#include "cli/import_command.h"
#include "cli/map_commands.h"
#include "cli/subcommand_table.h"
#include "cli/training_commands.h"

#include <array>

namespace nalvor {

namespace {

// Pairs the syntax of each subcommand listed here with the function that runs it, so that parsing,
// help and execution share one entry; the syntax is given as a function, so building this table
// builds no syntax.
constexpr std::array kFileSubcommands {
    Subcommand { TrainSyntax, RunTrainCommand },
    Subcommand { ContinueSyntax, RunContinueCommand },
    Subcommand { WinnersSyntax, RunWinnersCommand },
    Subcommand { ActivitySyntax, RunActivityCommand },
    Subcommand { QualitySyntax, RunQualityCommand },
    Subcommand { UMatrixSyntax, RunUMatrixCommand },
    Subcommand { HitsSyntax, RunHitsCommand },
    Subcommand { ExportSyntax, RunExportCommand },
    Subcommand { ImportSyntax, RunImportCommand },
};

} // namespace

// The span points into the static array and stays valid throughout the program.
std::span<const Subcommand> FileSubcommands() { return kFileSubcommands; }

} // namespace nalvor
