#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// nalvor-cli report PATRONES PESOS -o INFORME.pdf [--curve CURVA.csv] [--labels FICHERO]
int RunReportCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
