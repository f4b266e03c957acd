// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// nalvor-cli report PATRONES PESOS -o INFORME.pdf [--curve CURVA.csv] [--labels FICHERO]
int RunReportCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
