// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_line.h"
#include "commands/cli_names.h"
#include "commands/fields/field_rules.h"

namespace nalvor {

// A range as the help writes it, from the values that the tool and the dialogs take: "de 1 a 20".
std::string HelpRange(NumberRange range);
std::string HelpRange(IntegerRange range);

// render's display names, "training, recall, … o hits", each with what it draws in brackets
// when withHelp.
std::string RenderedDisplays(bool withHelp);

// The palettes' names, "habitual o daltonismo", each with what it is in brackets when withHelp.
std::string PaletteNames(bool withHelp);

const CommandSyntax& TrainSyntax();
const CommandSyntax& ContinueSyntax();
const CommandSyntax& WinnersSyntax();
const CommandSyntax& ActivitySyntax();
const CommandSyntax& QualitySyntax();
const CommandSyntax& ExportSyntax();
const CommandSyntax& RenderSyntax();
const CommandSyntax& UMatrixSyntax();
const CommandSyntax& HitsSyntax();
const CommandSyntax& ReportSyntax();
const CommandSyntax& ImportSyntax();

} // namespace nalvor
