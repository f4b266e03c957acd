// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// winners PATRONES PESOS
int RunWinnersCommand(const ParsedCommand& command, CliIo& io);
// activity PATRONES PESOS
int RunActivityCommand(const ParsedCommand& command, CliIo& io);
// quality PATRONES PESOS
int RunQualityCommand(const ParsedCommand& command, CliIo& io);
// umatrix PESOS
int RunUMatrixCommand(const ParsedCommand& command, CliIo& io);
// hits PATRONES PESOS
int RunHitsCommand(const ParsedCommand& command, CliIo& io);
// export PESOS SALIDA
int RunExportCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
