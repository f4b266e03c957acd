// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// nalvor-cli report PATRONES PESOS -o INFORME.pdf [--curve CURVA.csv] [--labels FICHERO]
int RunReportCommand(const ParsedCommand& command, CliIo& io);

struct MapHistory;
struct Simulator;

// The practice report of the map in memory as a PDF file, or on standard output for "-".
bool WritePracticeReport(const Simulator& sim, const std::string& weightFile,
    const MapHistory& history, const std::string& output, CliIo& io);

} // namespace nalvor
