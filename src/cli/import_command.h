// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// import: a spreadsheet's table as a pattern file, with its labels and its scaling beside it.
int RunImportCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
