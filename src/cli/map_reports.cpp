// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/map_reports.h"

#include "cli/text_table.h"
#include "core/float_chars.h"
#include "core/number_text.h"
#include "core/pattern_types.h"
#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/map_quality.h"
#include "engine/neuron_hits.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

namespace nalvor {

namespace {

// For the tables; the JSON documents carry measured values without this rounding.
constexpr int kDecimals = 6;
using Align = TextTable::Align;

// Patterns are held from 0 and shown from 1: index 0 gives 1. A neuron without a pattern gives
// null, so its key is still present.
nlohmann::json PatternNumberJson(int index)
{
    return index == kNoPattern ? nlohmann::json(nullptr) : nlohmann::json(index + 1);
}

// The table's counterpart of PatternNumberJson, with "-" where that one gives null.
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
    // The value is narrowed to float first, because the shortest text of the double would keep the
    // digits to be avoided. Reading "0.2" back as a double gives a number that the JSON writer
    // prints as 0.2.
    const std::string text = ShortestText(static_cast<float>(value));
    double shortest = 0.0;
    FloatFromChars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

void WriteJson(const nlohmann::json& document, std::ostream& out)
{
    // Indented by two spaces. The library keeps object keys sorted, so they come out in
    // alphabetical order and not as the callers list them. It throws on a string that is not valid
    // UTF-8.
    out << document.dump(2) << '\n';
}

// Asks whether a label file was read, not whether a pattern has a name: a file that names none of
// them still gives the name column.
bool Labelled(const Simulator& sim) { return !sim.labels.labelFile.empty(); }

// A pattern without a name gives null, which a reader can tell from a name; the table shows "-" in
// its place.
nlohmann::json NameJson(const Simulator& sim, int p)
{
    const std::string_view name = sim.labels.NameOf(p);
    return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::string(name));
}

std::string NameText(const Simulator& sim, int p)
{
    const std::string_view name = sim.labels.NameOf(p);
    return name.empty() ? "-" : std::string(name);
}

// The names of one value per neuron: its JSON document and key, and its table header.
struct NeuronColumn
{
    std::string_view document;
    std::string_view key;
    std::string_view header;
};

// One JSON object or table row per neuron of the map, in scan order.
template <typename Value, typename Text>
void WriteNeuronValues(const Simulator& sim, const NeuronColumn& column, Value value, Text text,
    ReportFormat format, std::ostream& out)
{
    const SimulatorState& state = sim.state;
    const MapExtent extent = ActiveExtent(state);
    // The JSON takes what value returns as it is; text is applied for the table alone, so rounding
    // never reaches the document.
    if (format == ReportFormat::Json) {
        nlohmann::json neurons = nlohmann::json::array();
        // Here x is the outer loop: a map of 2 by 3 gives (0,0), (0,1), (0,2), (1,0), (1,1),
        // (1,2). Both coordinates are written from 0, unlike pattern numbers. The table below
        // keeps the same order.
        for (int x = 0; x < extent.mapX; ++x) {
            for (int y = 0; y < extent.mapY; ++y) {
                neurons.push_back(
                    { { "x", x }, { "y", y }, { std::string(column.key), value(x, y) } });
            }
        }
        // A list of pairs that start with a string becomes an object, so this is one key holding
        // the whole array.
        WriteJson({ { std::string(column.document), neurons } }, out);
        return;
    }
    TextTable table({ Align::Right, Align::Right, Align::Right });
    table.AddRow({ "X", "Y", std::string(column.header) });
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            table.AddRow({ std::to_string(x), std::to_string(y), text(value(x, y)) });
        }
    }
    table.Write(out);
}

} // namespace

void WriteWinners(const Simulator& sim, ReportFormat format, std::ostream& out)
{
    // Needs the winners already computed: the loops read patternWinner for each pattern of the
    // active extent and check nothing.
    const int count = ActiveExtent(sim.state).patternCount;
    if (format == ReportFormat::Json) {
        nlohmann::json patterns = nlohmann::json::array();
        for (int p = 0; p < count; ++p) {
            const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
            // The pattern number is moved to start at 1, while x and y stay as the winner holds
            // them. The letter goes in as a string of one character, since a bare char would be
            // written as a number.
            nlohmann::json entry = { { "pattern", p + 1 },
                { "type", std::string(1, TypeLetter(TypeOf(sim, p))) }, { "x", winner.x },
                { "y", winner.y } };
            // The key exists only when a label file was read; within such a document, a pattern
            // without a name has it as null.
            if (Labelled(sim)) {
                entry["name"] = NameJson(sim, p);
            }
            patterns.push_back(entry);
        }
        WriteJson({ { "patterns", patterns } }, out);
        return;
    }
    const bool named = Labelled(sim);
    std::vector<TextTable::Align> alignment(4, Align::Right);
    std::vector<std::string> header { "Patrón", "Tipo", "X", "Y" };
    // Alignment, header and each row below gain the fifth column under the same condition;
    // changing one alone would leave the table with uneven columns.
    if (named) {
        alignment.push_back(Align::Left);
        header.emplace_back("Nombre");
    }
    TextTable table(alignment);
    table.AddRow(header);
    for (int p = 0; p < count; ++p) {
        const NeuronPosition winner = sim.results.patternWinner[static_cast<std::size_t>(p)];
        std::vector<std::string> row { std::to_string(p + 1),
            std::string(1, TypeLetter(TypeOf(sim, p))), std::to_string(winner.x),
            std::to_string(winner.y) };
        if (named) {
            row.push_back(NameText(sim, p));
        }
        table.AddRow(row);
    }
    table.Write(out);
}

void WriteActivity(const Simulator& sim, ReportFormat format, std::ostream& out)
{
    const SimulatorState& state = sim.state;
    const EngineResults& results = sim.results;
    // Only the active part of the result tables is walked. Closest and second patterns must have
    // been computed for this same map before the call.
    const MapExtent extent = ActiveExtent(state);
    if (format == ReportFormat::Json) {
        nlohmann::json neurons = nlohmann::json::array();
        for (int x = 0; x < extent.mapX; ++x) {
            for (int y = 0; y < extent.mapY; ++y) {
                const auto ix = static_cast<std::size_t>(x);
                const auto iy = static_cast<std::size_t>(y);
                neurons.push_back({ { "x", x }, { "y", y },
                    { "closest", PatternNumberJson(results.closestPattern[ix][iy]) },
                    { "second", PatternNumberJson(results.secondPattern[ix][iy]) } });
            }
        }
        // The distances go out as the results hold them. Discrimination passes through FloatJson,
        // so that 0.2 does not show the digits of its float.
        WriteJson(
            { { "minDistance", results.minDistance }, { "maxDistance", results.maxDistance },
                { "discrimination", FloatJson(state.discrimination) }, { "neurons", neurons } },
            out);
        return;
    }
    TextTable summary({ Align::Left, Align::Left });
    // Measured distances have a fixed number of decimals, so 0.5 shows as 0.500000; the
    // discrimination below is a setting and shows in its shortest form, such as 0.2.
    summary.AddRow({ "Distancia mínima", FixedText(results.minDistance, kDecimals) });
    summary.AddRow({ "Distancia máxima", FixedText(results.maxDistance, kDecimals) });
    summary.AddRow({ "Discriminación", ShortestText(static_cast<float>(state.discrimination)) });
    summary.Write(out);
    // The summary and the neurons are separate tables with their own columns, and a blank line
    // divides them.
    out << '\n';
    TextTable table({ Align::Right, Align::Right, Align::Right, Align::Right });
    table.AddRow({ "X", "Y", "Más cercano", "Segundo" });
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            const auto ix = static_cast<std::size_t>(x);
            const auto iy = static_cast<std::size_t>(y);
            table.AddRow({ std::to_string(x), std::to_string(y),
                PatternNumberText(results.closestPattern[ix][iy]),
                PatternNumberText(results.secondPattern[ix][iy]) });
        }
    }
    table.Write(out);
}

void WriteUMatrix(
    const Simulator& sim, const NeuronValueTable& values, ReportFormat format, std::ostream& out)
{
    // The values are captured by reference, which is enough because the lambda is used only during
    // this call. The table must cover the active extent of the map.
    WriteNeuronValues(
        sim, { "umatrix", "u", "U" }, [&values](int x, int y) { return values[x][y]; },
        [](double u) { return FixedText(u, kDecimals); }, format, out);
}

void WriteHits(const Simulator& sim, const NeuronHits& hits, ReportFormat format, std::ostream& out)
{
    WriteNeuronValues(
        sim, { "hits", "count", "Aciertos" }, [&hits](int x, int y) { return hits.count[x][y]; },
        [](int count) { return std::to_string(count); }, format, out);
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
