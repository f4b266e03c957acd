// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// render PRESENTACION PATRONES PESOS -o FICHERO
int RunRenderCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
