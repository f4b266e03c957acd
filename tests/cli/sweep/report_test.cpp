// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/csv.h"
#include "cli/sweep/report.h"
#include "endless_stream.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nalvor {
namespace {

// Checks what happens to the finished runs of a sweep: ranking, summary per combination, printed
// report and CSV table. Hand-made rows go through SortBestFirst, whose order both the summaries
// and the report's best run follow. The CSV tests write rows and read them back, then feed the
// reader damaged and endless input. One sample row carries this NaN as its quantization error, so
// sorting, JSON and CSV all have to cope with an error that is no number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only the radius varies among the options, so rows with the same radius form one combination. The
// seconds are multiples of 0.25, which a double holds exactly, so run 4 takes exactly 1.0.
SweepRow Row(int number, const char* radius, int seed, double quantization, double topographic)
{
    SweepRow row;
    row.run.number = number;
    row.run.options = { "4x4", radius, "0.4", "20", "200", "200", "-0.05", "0.05" };
    row.run.seed = seed;
    row.quality = { quantization, topographic };
    row.seconds = 0.25 * number;
    return row;
}

std::vector<int> RunNumbers(const std::vector<SweepRow>& rows)
{
    std::vector<int> numbers;
    for (const SweepRow& row : rows) {
        numbers.push_back(row.run.number);
    }
    return numbers;
}

// Radius 2 over seeds 1 to 3, then radius 3 over the same seeds.
std::vector<SweepRow> SixRuns()
{
    return { Row(1, "2", 1, 0.5, 0.1), Row(2, "2", 2, 0.3, 0.1), Row(3, "2", 3, 0.4, 0.0),
        Row(4, "3", 1, 0.2, 0.0), Row(5, "3", 2, kNaN, 0.0), Row(6, "3", 3, 0.2, 0.0) };
}

// Runs 3 to 6 have no topographic error and go first, ordered by quantization error: 4 and 6 at
// 0.2, 3 at 0.4, then 5 with NaN. Runs 2 and 1 follow with 0.1. NaN needs a rule of its own,
// because a plain less-than on it breaks the strict weak ordering that std::sort requires.
TEST(SweepReport, BestFirstByTopographicThenQuantizationThenRun)
{
    std::vector<SweepRow> rows = SixRuns();
    SortBestFirst(rows);
    // Runs 4 and 6 tie on both errors; the error that is no number comes after every number.
    EXPECT_EQ(RunNumbers(rows), (std::vector<int> { 4, 6, 3, 5, 2, 1 }));
    const std::vector<SweepRow> six = SixRuns();
    // The reversed input must sort to the same list, so the result cannot depend on the order in
    // which runs arrive; the run number settles the tie of 4 and 6.
    std::vector<SweepRow> reversed(six.rbegin(), six.rend());
    SortBestFirst(reversed);
    EXPECT_EQ(RunNumbers(reversed), RunNumbers(rows));
}

TEST(SweepReport, SummarisesEachCombinationOverItsSeeds)
{
    std::vector<SweepRow> rows = SixRuns();
    // Run 5 gets a real error in place of NaN, which would make the mean of its combination NaN
    // too. This has to precede the sort, since index 4 means run 5 only in the original order.
    rows[4].quality.quantizationError = 0.5;
    SortBestFirst(rows);
    const std::vector<CombinationSummary> combinations = SummariseCombinations(rows);
    ASSERT_EQ(combinations.size(), 2U);
    // Radius 3 has no topographic error at all, so it comes first.
    const CombinationSummary& first = combinations[0];
    EXPECT_EQ(first.options[1], "3");
    EXPECT_EQ(first.seeds, 3U);
    EXPECT_EQ(first.firstRun, 4);
    EXPECT_DOUBLE_EQ(first.quantization.mean, 0.3);
    // The errors 0.2, 0.5 and 0.2 lie -0.1, 0.2 and -0.1 from their mean of 0.3. The sum of
    // squares is divided by the count of 3 and not by 2, so this is the population deviation.
    EXPECT_DOUBLE_EQ(first.quantization.spread, std::sqrt((0.01 + 0.04 + 0.01) / 3));
    EXPECT_DOUBLE_EQ(first.topographic.spread, 0.0);
    const CombinationSummary& second = combinations[1];
    EXPECT_EQ(second.options[1], "2");
    EXPECT_DOUBLE_EQ(second.topographic.mean, 0.2 / 3);
    EXPECT_DOUBLE_EQ(second.quantization.mean, 0.4);
}

TEST(SweepReport, TableNamesTheBestRunAndHowToRepeatIt)
{
    std::vector<SweepRow> rows = SixRuns();
    SortBestFirst(rows);
    std::ostringstream out;
    WriteSweepReport(rows, ReportFormat::Table, out);
    const std::string text = out.str();
    // rfind from position 0 can match only at the very start, so 0 means the text begins with this
    // header.
    EXPECT_EQ(text.rfind("Ejecución  Mapa  Radio  Ritmo  Iteraciones", 0), 0U) << text;
    // Columns are padded by characters and not bytes: the 4 ends under the ninth character of
    // "Ejecución", a word that takes ten bytes in UTF-8.
    EXPECT_NE(text.find("\n        4   4x4      3    0.4           20          200        200     "
                        "-0.05      0.05        1                 0.200000           0.000000     "
                        "1.000\n"),
        std::string::npos)
        << text;
    // Run 6 has the same errors, but run 4 is named because it sorts first. The command gives all
    // the options, defaults too, so it repeats the run even if train's defaults change.
    EXPECT_NE(text.find("\nMejor ejecución: 4\n    nalvor-cli train PATRONES --map 4x4 --radius 3 "
                        "--learning-rate 0.4 --iterations 20 --delta-iterations 200 "
                        "--epsilon-iterations 200 --lower -0.05 --upper 0.05 --seed 1 -o PESOS\n"),
        std::string::npos)
        << text;

    // Without rows there is no best run to name, so one sentence replaces the whole table.
    std::ostringstream none;
    WriteSweepReport({}, ReportFormat::Table, none);
    EXPECT_EQ(none.str(), "Ninguna ejecución.\n");
}

TEST(SweepReport, JsonHoldsRunsCombinationsAndTheBest)
{
    std::vector<SweepRow> rows = SixRuns();
    SortBestFirst(rows);
    std::ostringstream out;
    WriteSweepReport(rows, ReportFormat::Json, out);
    // Run 5 still has its NaN here. JSON has no literal for it, so a bare nan in the output would
    // make this parse throw.
    const nlohmann::json json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["best"], 4);
    ASSERT_EQ(json["runs"].size(), 6U);
    EXPECT_EQ(json["runs"][0]["run"], 4);
    // Options stay strings, as the user typed them, while the seed, the errors and the seconds are
    // numbers.
    EXPECT_EQ(json["runs"][0]["radius"], "3");
    EXPECT_EQ(json["runs"][0]["learning-rate"], "0.4");
    EXPECT_EQ(json["runs"][0]["seed"], 1);
    EXPECT_EQ(json["runs"][0]["quantizationError"], 0.2);
    EXPECT_EQ(json["runs"][0]["seconds"], 1.0);
    ASSERT_EQ(json["combinations"].size(), 2U);
    EXPECT_EQ(json["combinations"][1]["seeds"], 3);
    // The second combination is radius 2, with a mean of (0.5 + 0.3 + 0.4) / 3. Radius 3 includes
    // the NaN of run 5, so its mean is not compared.
    EXPECT_DOUBLE_EQ(json["combinations"][1]["quantizationError"]["mean"].get<double>(), 0.4);
}

TEST(SweepCsv, ReadsBackExactlyWhatItWrote)
{
    std::vector<SweepRow> rows = SixRuns();
    rows[0].quality.quantizationError = 0.1 + 0.2; // needs all seventeen digits
    // A value this small would be lost if the table were written with a few fixed decimals.
    rows[1].seconds = 1e-7;
    std::istringstream in(SweepCsvText(rows));
    std::vector<SweepRow> read;
    ASSERT_EQ(ReadSweepCsv(in, read), "");
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].run.number, rows[i].run.number);
        EXPECT_EQ(read[i].run.options, rows[i].run.options);
        EXPECT_EQ(read[i].run.seed, rows[i].run.seed);
        EXPECT_EQ(read[i].seconds, rows[i].seconds);
        EXPECT_EQ(read[i].quality.topographicError, rows[i].quality.topographicError);
        // NaN is unequal even to itself, so run 5 needs a check of its own.
        if (std::isnan(rows[i].quality.quantizationError)) {
            EXPECT_TRUE(std::isnan(read[i].quality.quantizationError));
        } else {
            EXPECT_EQ(read[i].quality.quantizationError, rows[i].quality.quantizationError);
        }
    }
}

TEST(SweepCsv, RefusesDamagedTablesNamingTheLine)
{
    // The header ends in CR LF and the rows below in a bare LF, so the reader has to take both
    // line endings, even within one table.
    const std::string header = "run,map,radius,learning-rate,iterations,delta-iterations,"
                               "epsilon-iterations,lower,upper,seed,quantizationError,"
                               "topographicError,seconds\r\n";
    const std::string good = "1,4x4,2,0.4,20,200,200,-0.05,0.05,1,0.5,0,0.1\n";
    struct Case
    {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        { "", "línea 1: no es la cabecera de una tabla de sweep --csv" },
        { "run,map\n" + good, "línea 1: no es la cabecera de una tabla de sweep --csv" },
        { header + good + "2,4x4,2\n", "línea 3: ha de tener 13 campos separados por comas" },
        { header + "0,4x4,2,0.4,20,200,200,-0.05,0.05,1,0.5,0,0.1\n",
            "línea 2: número de ejecución erróneo: «0»" },
        { header + "1,4x4,25,0.4,20,200,200,-0.05,0.05,1,0.5,0,0.1\n",
            "línea 2: --radius: 25 fuera de límites; introduzca un número entre 1 y 20" },
        { header + "1,4x4,2,0.4,20,200,200,-0.05,0.05,70000,0.5,0,0.1\n",
            "línea 2: semilla errónea: «70000»" },
        { header + good + "\n2,4x4,2,0.4,20,200,200,-0.05,0.05,1,0.5,cero,0.1\n",
            "línea 4: «cero» no es un número" },
        { header + std::string(5000, '1'), "línea 2: demasiado larga" },
        // What the table quotes of itself reaches a terminal without its control bytes.
        { header + std::string(40, '9') + ",4x4,2,0.4,20,200,200,-0.05,0.05,1,0.5,0,0.1\n",
            "línea 2: número de ejecución erróneo: «99999999999999999999999999999999…»" },
        { header + "1,4x4,2,0.4,20,200,200,-0.05,0.05,1,0.5,0,\x1B[2J\n",
            "línea 2: «?[2J» no es un número" },
        { header + "1,4x4,2,0.4\x1B,20,200,200,-0.05,0.05,1,0.5,0,0.1\n",
            "línea 2: --learning-rate: «0.4?» no es un número" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::istringstream in(c.text);
        // The vector starts with one row so that a refusal can be seen to leave it alone. In the
        // cases with a good row before the bad one, that good row must not be added either.
        std::vector<SweepRow> rows { Row(9, "2", 1, 0.5, 0.0) };
        EXPECT_EQ(ReadSweepCsv(in, rows), c.error);
        EXPECT_EQ(rows.size(), 1U) << "a refused table adds no row";
    }
}

// As `yes ''` gives them after a header: the table's blank lines, which it skips, stop at the
// line limit of every reader, and one endless blank line at the line length limit.
TEST(SweepCsv, EndlessBlankLinesStopAtTheLineLimits)
{
    const std::string header = "run,map,radius,learning-rate,iterations,delta-iterations,"
                               "epsilon-iterations,lower,upper,seed,quantizationError,"
                               "topographicError,seconds\n";
    const std::pair<std::string, std::string> cases[] = {
        { "\n", "línea 1000002: el fichero sigue tras 1000001 líneas" },
        { "\r\n", "línea 1000002: el fichero sigue tras 1000001 líneas" },
        { " ", "línea 2: demasiado larga" },
    };
    for (const auto& [again, error] : cases) {
        SCOPED_TRACE(error);
        test::EndlessStream endless(header, again);
        // The istream only borrows the buffer, so endless has to be declared first and outlive it.
        std::istream in(&endless);
        std::vector<SweepRow> rows;
        EXPECT_EQ(ReadSweepCsv(in, rows), error);
        EXPECT_TRUE(rows.empty());
        // Checks that the reader really stopped early: it may take the header, 1000002 repeats and
        // at most 8192 bytes more.
        EXPECT_LE(endless.Delivered(), header.size() + 1'000'002 * again.size() + 2 * 4096);
    }
}

} // namespace
} // namespace nalvor
