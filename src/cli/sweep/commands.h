// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// sweep PATRONES --seeds LISTA: train over every combination of the lists and seeds.
int RunSweepCommand(const ParsedCommand& command, CliIo& io);

// sweep-merge TABLA…: the tables of a sweep's shards as one sweep.
int RunSweepMergeCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
