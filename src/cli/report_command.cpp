// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_command.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/option_values.h"
#include "cli/order_outputs.h"
#include "cli/output_checks.h"
#include "cli/usage_error.h"
#include "commands/report/practice_report.h"
#include "core/simulator.h"
#include "engine/map_quality.h"
#include "engine/saved_map_quality.h"
#include "render/repeatable_output.h"
#include "render/report_pdf.h"

#include <memory>
#include <optional>
#include <ostream>

namespace nalvor {

// Makes the PDF report of a saved map. RunReportCommand refuses clashing streams and files, loads
// patterns and weights into one simulator, then adds the labels and learning curve when asked for.
// PracticeReportPdf turns them into the bytes of the document, and OrderOutputs saves these at the
// end, so a failure on the way leaves the output file as it was.
int RunReportCommand(const ParsedCommand& command, CliIo& io)
{
    const std::string output(*command.Value(option::kOutput));
    const std::string& patterns = command.arguments[0];
    const std::string& weights = command.arguments[1];
    // Four inputs can be "-" here, two of them options. Patterns and curve both from standard
    // input are refused, for example, since the first reader would leave nothing for the second.
    if (const std::string twice = StandardInputTwice({ { "PATRONES", patterns },
            { "PESOS", weights }, { option::kCurve, command.Value(option::kCurve) },
            { option::kLabels, command.Value(option::kLabels) } });
        !twice.empty()) {
        return UsageError(ReportSyntax(), twice, io);
    }
    OptionReader read(command);
    const int palette = read.Palette(option::kPalette);
    if (read.Failed()) {
        return UsageError(ReportSyntax(), read.Error(), io);
    }
    // Options not given are passed as empty values, which match no file.
    if (SavesOverAnInput(
            { patterns, weights, command.Value(option::kCurve), command.Value(option::kLabels) },
            { { output, kCannotSaveReport } }, io)) {
        return kExitFileError;
    }
    auto sim = std::make_unique<Simulator>();
    if (!LoadPatternsAndWeights(*sim, patterns, weights, io)) {
        return kExitFileError;
    }
    sim->state.typePalette = palette;
    // The quality figures are measured over the patterns, so a map with none is refused before the
    // optional files are read.
    if (sim->state.patternCount <= 0) {
        ReportFailure(io, patterns, "no hay patrones con los que medir el mapa");
        return kExitFileError;
    }
    // Labels go into the simulator that already holds the map.
    if (const auto labels = command.Value(option::kLabels);
        labels && !LoadLabels(*sim, std::string(*labels), io)) {
        return kExitFileError;
    }
    // Stays without a curve when the option is absent; a curve that was asked for but cannot be
    // read ends the order instead.
    MapHistory history;
    if (const auto curve = command.Value(option::kCurve)) {
        auto rows = LoadCurve(std::string(*curve), io);
        if (!rows) {
            return kExitFileError;
        }
        history.curve = std::move(*rows);
    }
    std::optional<std::string> pdf = PracticeReportPdf(*sim, weights, history);
    if (!pdf) {
        // "-" would mean little in a message, so standard output is named in words.
        ReportFailure(
            io, output == kStandardStream ? "salida estándar" : output, kCannotSaveReport);
        return kExitFileError;
    }
    OrderOutputs outputs(io);
    outputs.Add(output, std::move(*pdf), kCannotSaveReport);
    return outputs.Save() ? kExitOk : kExitFileError;
}

std::optional<std::string> PracticeReportPdf(
    const Simulator& sim, const std::string& weightFile, const MapHistory& history)
{
    // The quality saved with the map is preferred; the measured one stands in when there is none.
    const MapQuality quality = SavedMapQuality(sim).value_or(MeasureMapQuality(sim));
    ReportFirstPage first = SummarizeMap(sim, weightFile, history, quality, DocumentDate());
    // The two literals are joined at compile time, so NALVOR_VERSION must be a string literal.
    first.program = "Nalvor " NALVOR_VERSION;
    return ReportPdf(first, ReportDisplayPages(sim, weightFile));
}

} // namespace nalvor
