// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace nalvor {

struct CliIo;
struct ParsedCommand;

// nalvor-cli report PATRONES PESOS -o INFORME.pdf [--curve CURVA.csv] [--labels FICHERO]
int RunReportCommand(const ParsedCommand& command, CliIo& io);

struct MapHistory;
struct Simulator;

// The practice report of the map in memory, saved as weightFile (empty when no file holds it),
// as the bytes of a PDF file; none when it cannot be drawn.
std::optional<std::string> PracticeReportPdf(
    const Simulator& sim, const std::string& weightFile, const MapHistory& history);

} // namespace nalvor
