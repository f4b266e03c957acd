// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// train PATRONES -o PESOS: training from random weights.
int RunTrainCommand(const ParsedCommand& command, CliIo& io);

// continue PATRONES PESOS -o SALIDA: training from a trained map.
int RunContinueCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
