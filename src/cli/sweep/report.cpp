// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/report.h"

#include "cli/text_table.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <tuple>

namespace nalvor {

namespace {

// Ranks sweep rows, gathers them by combination of options and writes both as text tables or as
// JSON. Runs and combinations are compared through the same RankOf, so one rule orders both.
// WriteSweepReport does not sort the rows: they must have been through SortBestFirst, because the
// first is reported as the best. SummariseCombinations does its own ordering and takes them in any
// order. The tables show rounded figures, while the JSON gets the unrounded doubles.
constexpr int kErrorDecimals = 6;
constexpr int kSecondsDecimals = 3;
using Align = TextTable::Align;

// The column heads of the swept options, in the order of kSweptOptions.
constexpr std::array<std::string_view, kSweptOptionCount> kOptionHeads { "Mapa", "Radio", "Ritmo",
    "Iteraciones", "Iter. delta", "Iter. eps", "Inferior", "Superior" };

// A NaN compares false with everything, which would break the strict ordering std::sort needs. As
// infinity it goes last.
double Ranked(double error)
{
    return std::isnan(error) ? std::numeric_limits<double>::infinity() : error;
}

// Tuples compare from left to right: a topographic error of 0.02 beats 0.03 whatever the
// quantization errors are. The run number settles ties, including those between runs whose errors
// are both NaN.
auto RankOf(const MapQuality& quality, int run)
{
    return std::make_tuple(
        Ranked(quality.topographicError), Ranked(quality.quantizationError), run);
}

// Divides by the number of errors, not by one less: 1 and 3 give mean 2 and spread 1, and a single
// seed gives spread 0. The list must not be empty, or this would be 0/0. One NaN makes both
// figures NaN, which puts the whole combination last.
ErrorSpread SpreadOf(const std::vector<double>& errors)
{
    ErrorSpread result;
    for (const double error : errors) {
        result.mean += error;
    }
    result.mean /= static_cast<double>(errors.size());
    double squares = 0.0;
    for (const double error : errors) {
        squares += (error - result.mean) * (error - result.mean);
    }
    result.spread = std::sqrt(squares / static_cast<double>(errors.size()));
    return result;
}

// The same cut as in HeaderLine, so JSON keys and CSV heads agree.
std::string OptionKey(std::size_t axis) { return std::string(kSweptOptions[axis].substr(2)); }

std::string SpreadText(const ErrorSpread& error)
{
    return FixedText(error.mean, kErrorDecimals) + " ± " + FixedText(error.spread, kErrorDecimals);
}

// Values stay strings as train reads them, since a map such as 10x10 is no number.
nlohmann::json OptionsJson(const SweptValues& options)
{
    nlohmann::json json = nlohmann::json::object();
    for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
        json[OptionKey(axis)] = options[axis];
    }
    return json;
}

nlohmann::json SpreadJson(const ErrorSpread& error)
{
    return { { "mean", error.mean }, { "spread", error.spread } };
}

void WriteJsonReport(const std::vector<SweepRow>& rows,
    const std::vector<CombinationSummary>& combinations, std::ostream& out)
{
    nlohmann::json runs = nlohmann::json::array();
    for (const SweepRow& row : rows) {
        nlohmann::json json = OptionsJson(row.run.options);
        json["run"] = row.run.number;
        json["seed"] = row.run.seed;
        json["quantizationError"] = row.quality.quantizationError;
        json["topographicError"] = row.quality.topographicError;
        json["seconds"] = row.seconds;
        runs.push_back(std::move(json));
    }
    nlohmann::json summaries = nlohmann::json::array();
    for (const CombinationSummary& combination : combinations) {
        nlohmann::json json = OptionsJson(combination.options);
        json["seeds"] = combination.seeds;
        json["quantizationError"] = SpreadJson(combination.quantization);
        json["topographicError"] = SpreadJson(combination.topographic);
        summaries.push_back(std::move(json));
    }
    // Both arms are made json because the conditional needs one type. With no rows, best is null.
    const nlohmann::json best =
        rows.empty() ? nlohmann::json(nullptr) : nlohmann::json(rows.front().run.number);
    // The library writes a NaN as null, so a run without errors still gives valid JSON.
    out << nlohmann::json { { "runs", runs }, { "combinations", summaries }, { "best", best } }
               .dump(2)
        << '\n';
}

void WriteRunTable(const std::vector<SweepRow>& rows, std::ostream& out)
{
    // Thirteen columns: the run, eight options, the seed, two errors and the seconds. The heads
    // and the cells below must keep this number and order.
    TextTable table(std::vector<Align>(kSweptOptionCount + 5, Align::Right));
    std::vector<std::string> heads { "Ejecución" };
    heads.insert(heads.end(), kOptionHeads.begin(), kOptionHeads.end());
    heads.insert(
        heads.end(), { "Semilla", "Error de cuantificación", "Error topográfico", "Segundos" });
    table.AddRow(std::move(heads));
    for (const SweepRow& row : rows) {
        std::vector<std::string> cells { std::to_string(row.run.number) };
        cells.insert(cells.end(), row.run.options.begin(), row.run.options.end());
        cells.insert(cells.end(),
            { std::to_string(row.run.seed),
                FixedText(row.quality.quantizationError, kErrorDecimals),
                FixedText(row.quality.topographicError, kErrorDecimals),
                FixedText(row.seconds, kSecondsDecimals) });
        table.AddRow(std::move(cells));
    }
    table.Write(out);
}

void WriteSummaryTable(const std::vector<CombinationSummary>& combinations, std::ostream& out)
{
    // Eleven columns: there is no run or time here, and the seed column holds how many seeds there
    // were.
    TextTable table(std::vector<Align>(kSweptOptionCount + 3, Align::Right));
    std::vector<std::string> heads(kOptionHeads.begin(), kOptionHeads.end());
    heads.insert(heads.end(), { "Semillas", "Error de cuantificación", "Error topográfico" });
    table.AddRow(std::move(heads));
    for (const CombinationSummary& combination : combinations) {
        std::vector<std::string> cells(combination.options.begin(), combination.options.end());
        cells.insert(cells.end(),
            { std::to_string(combination.seeds), SpreadText(combination.quantization),
                SpreadText(combination.topographic) });
        table.AddRow(std::move(cells));
    }
    table.Write(out);
}

} // namespace

void SortBestFirst(std::vector<SweepRow>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const SweepRow& a, const SweepRow& b) {
        return RankOf(a.quality, a.run.number) < RankOf(b.quality, b.run.number);
    });
}

std::vector<CombinationSummary> SummariseCombinations(const std::vector<SweepRow>& rows)
{
    // Pointers are sorted so that the caller's rows are neither moved nor copied. The order
    // matters because floating-point sums can round differently when the terms are added in
    // another order.
    std::vector<const SweepRow*> inRunOrder;
    for (const SweepRow& row : rows) {
        inRunOrder.push_back(&row);
    }
    std::sort(inRunOrder.begin(), inRunOrder.end(),
        [](const SweepRow* a, const SweepRow* b) { return a->run.number < b->run.number; });

    struct Errors
    {
        int firstRun = 0;
        std::vector<double> quantization;
        std::vector<double> topographic;
    };
    // The key compares texts, not numbers: 0.5 and 0.50 count as two combinations.
    std::map<SweptValues, Errors> byOptions;
    for (const SweepRow* row : inRunOrder) {
        Errors& errors = byOptions[row->run.options];
        // No errors yet means this is the first row of its combination, and as rows come in run
        // order its number is the lowest.
        if (errors.quantization.empty()) {
            errors.firstRun = row->run.number;
        }
        errors.quantization.push_back(row->quality.quantizationError);
        errors.topographic.push_back(row->quality.topographicError);
    }
    std::vector<CombinationSummary> combinations;
    for (const auto& [options, errors] : byOptions) {
        // Each entry of the map has received at least one row, so SpreadOf never gets an empty
        // list.
        combinations.push_back({ options, errors.quantization.size(), errors.firstRun,
            SpreadOf(errors.quantization), SpreadOf(errors.topographic) });
    }
    std::sort(combinations.begin(), combinations.end(),
        [](const CombinationSummary& a, const CombinationSummary& b) {
            // The means stand in for the errors of a run, so that RankOf serves here too; equal
            // means fall back on the earliest run.
            return RankOf({ a.quantization.mean, a.topographic.mean }, a.firstRun)
                < RankOf({ b.quantization.mean, b.topographic.mean }, b.firstRun);
        });
    return combinations;
}

void WriteSweepReport(
    const std::vector<SweepRow>& bestFirst, ReportFormat format, std::ostream& out)
{
    const std::vector<CombinationSummary> combinations = SummariseCombinations(bestFirst);
    // JSON comes before the test for no rows, so that its readers get an object with empty lists
    // and not a sentence.
    if (format == ReportFormat::Json) {
        WriteJsonReport(bestFirst, combinations, out);
        return;
    }
    if (bestFirst.empty()) {
        out << "Ninguna ejecución.\n";
        return;
    }
    WriteRunTable(bestFirst, out);
    out << "\nCombinaciones, con la media ± la desviación típica de sus semillas:\n";
    WriteSummaryTable(combinations, out);
    // Taking the front is valid only because the empty case has returned above.
    const SweepRun& best = bestFirst.front().run;
    out << "\nMejor ejecución: " << best.number << "\n    " << TrainCommandLine(best) << '\n';
}

} // namespace nalvor
