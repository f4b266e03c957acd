#pragma once

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// render PRESENTACION PATRONES PESOS -o FICHERO
int RunRenderCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
