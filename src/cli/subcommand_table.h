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

// The program for the words after its name, with these subcommands; returns the exit code.
int RunSubcommands(
    std::span<const Subcommand> subcommands, std::span<const std::string> words, CliIo& io);

} // namespace nalvor
