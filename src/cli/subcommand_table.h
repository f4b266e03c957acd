// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace nalvor {

struct CliIo;
struct CommandSyntax;
struct ParsedCommand;

struct Subcommand
{
    const CommandSyntax& (*syntax)();
    int (*run)(const ParsedCommand&, CliIo&);
};

// nalvor-cli's subcommands that read and write files only, the first part of its help: they need
// no Qt, and they are all that the WebAssembly module, its Node command and a build without
// Qt offer. Those that draw with Qt or run on threads follow them in cli.h's CliSubcommands.
std::span<const Subcommand> FileSubcommands();

// The program for the words after its name, with these subcommands; returns the exit code.
int RunSubcommands(
    std::span<const Subcommand> subcommands, std::span<const std::string> words, CliIo& io);

} // namespace nalvor
