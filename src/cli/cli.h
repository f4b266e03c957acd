// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace nalvor {

struct CliIo;
struct Subcommand;

// Every subcommand of nalvor-cli in the order of its help: FileSubcommands, then those that draw
// with Qt or run on threads.
std::span<const Subcommand> CliSubcommands();

// The whole program for the words after its name; returns the exit code.
int RunCli(std::span<const std::string> words, CliIo& io);

} // namespace nalvor
