#include "cli/map_reports.h"

#include "cli/text_table.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "engine/map_quality.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

namespace nalvor {

namespace {

constexpr int kDecimals = 6;
using Align = TextTable::Align;

nlohmann::json PatternNumberJson(int index)
{
    return index == kNoPattern ? nlohmann::json(nullptr) : nlohmann::json(index + 1);
}

std::string PatternNumberText(int index)
{
    return index == kNoPattern ? "-" : std::to_string(index + 1);
}

int TypeOf(const Simulator& sim, int p)
{
    return sim.patternSet.patternTypes[static_cast<std::size_t>(p)];
}

// A parameter the program holds as a float, by the shortest text of that float: 0.2 rather
// than the 0.20000000298023224 of its double.
nlohmann::json FloatJson(double value)
{
    const std::string text = ShortestText(static_cast<float>(value));
    double shortest = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

void WriteJson(const nlohmann::json& document, std::ostream& out)
{
    out << document.dump(2) << '\n';
}

} // namespace

void WriteWinners(const Simulator& sim, ReportFormat format, std::ostream& out)
{
    const int count = sim.state.patternCount;
    if (format == ReportFormat::Json) {
        nlohmann::json patterns = nlohmann::json::array();
        for (int p = 0; p < count; ++p) {
            const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
            patterns.push_back(
                { { "pattern", p + 1 }, { "type", std::string(1, TypeLetter(TypeOf(sim, p))) },
                    { "x", winner.x }, { "y", winner.y } });
        }
        WriteJson({ { "patterns", patterns } }, out);
        return;
    }
    TextTable table({ Align::Right, Align::Right, Align::Right, Align::Right });
    table.AddRow({ "Patrón", "Tipo", "X", "Y" });
    for (int p = 0; p < count; ++p) {
        const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
        table.AddRow({ std::to_string(p + 1), std::string(1, TypeLetter(TypeOf(sim, p))),
            std::to_string(winner.x), std::to_string(winner.y) });
    }
    table.Write(out);
}

void WriteActivity(const Simulator& sim, ReportFormat format, std::ostream& out)
{
    const SimulatorState& state = sim.state;
    const EngineResults& results = sim.results;
    if (format == ReportFormat::Json) {
        nlohmann::json neurons = nlohmann::json::array();
        for (int x = 0; x < state.mapX; ++x) {
            for (int y = 0; y < state.mapY; ++y) {
                const auto ix = static_cast<std::size_t>(x);
                const auto iy = static_cast<std::size_t>(y);
                neurons.push_back({ { "x", x }, { "y", y },
                    { "closest", PatternNumberJson(results.closestPattern[ix][iy]) },
                    { "second", PatternNumberJson(results.secondPattern[ix][iy]) } });
            }
        }
        WriteJson(
            { { "minDistance", results.minDistance }, { "maxDistance", results.maxDistance },
                { "discrimination", FloatJson(state.discrimination) }, { "neurons", neurons } },
            out);
        return;
    }
    TextTable summary({ Align::Left, Align::Left });
    summary.AddRow({ "Distancia mínima", FixedText(results.minDistance, kDecimals) });
    summary.AddRow({ "Distancia máxima", FixedText(results.maxDistance, kDecimals) });
    summary.AddRow({ "Discriminación", ShortestText(static_cast<float>(state.discrimination)) });
    summary.Write(out);
    out << '\n';
    TextTable table({ Align::Right, Align::Right, Align::Right, Align::Right });
    table.AddRow({ "X", "Y", "Más cercano", "Segundo" });
    for (int x = 0; x < state.mapX; ++x) {
        for (int y = 0; y < state.mapY; ++y) {
            const auto ix = static_cast<std::size_t>(x);
            const auto iy = static_cast<std::size_t>(y);
            table.AddRow({ std::to_string(x), std::to_string(y),
                PatternNumberText(results.closestPattern[ix][iy]),
                PatternNumberText(results.secondPattern[ix][iy]) });
        }
    }
    table.Write(out);
}

void WriteQuality(const MapQuality& quality, ReportFormat format, std::ostream& out)
{
    if (format == ReportFormat::Json) {
        WriteJson({ { "quantizationError", quality.quantizationError },
                      { "topographicError", quality.topographicError } },
            out);
        return;
    }
    TextTable table({ Align::Left, Align::Left });
    table.AddRow({ "Error de cuantificación", FixedText(quality.quantizationError, kDecimals) });
    table.AddRow({ "Error topográfico", FixedText(quality.topographicError, kDecimals) });
    table.Write(out);
}

} // namespace nalvor
