// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct CommandSyntax;
struct ParsedCommand;

const CommandSyntax& AnimateSyntax();

// animate PATRONES -o ANIMACION.gif: train's run, with the training display at its refreshes
// written as an animated GIF.
int RunAnimateCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
