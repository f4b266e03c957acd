// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nalvor::test {
namespace {

// Checks the learning curve that train and continue write with --curve. CurveRows parses the CSV
// strictly, and CurveAgainstQuality compares its error columns with what the quality command
// reports for maps saved by shorter runs of the same command. The remaining tests cover a curve
// sent to standard output and one that cannot be written. The header fixes the column order that
// the tests index by number, from 0 for the iteration to 5 for the topographic error.
constexpr std::string_view kCurveHeader =
    "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError";

// The rows of a curve, each field read back exactly.
std::vector<std::vector<double>> CurveRows(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, kCurveHeader);
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::vector<double> fields;
        std::istringstream cells(line);
        // Splitting this way yields no field after a trailing comma, so a row whose last value is
        // missing comes out with five fields and fails the count below.
        for (std::string cell; std::getline(cells, cell, ',');) {
            double value = 0.0;
            const auto [end, error] =
                std::from_chars(cell.data(), cell.data() + cell.size(), value);
            // The number must take up the whole cell: an empty cell is an error, and so are
            // leading spaces or trailing characters, as in 0.4x.
            EXPECT_TRUE(error == std::errc {} && end == cell.data() + cell.size()) << cell;
            fields.push_back(value);
        }
        EXPECT_EQ(fields.size(), 6U) << line;
        rows.push_back(fields);
    }
    return rows;
}

using CliCurve = CliProgramTest;

// The quality command's own numbers for the map that the same command saves after k iterations.
class CurveAgainstQuality : public CliProgramTest
{
protected:
    // The lengths must be non-empty with the longest last, because that one gives the full run and
    // its number of rows. The command must fix the seed and leave out --iterations, -o and
    // --curve, which are added here. The comparison rests on a run of k iterations being the
    // beginning of the longer one.
    void ExpectRowsEqualQuality(const std::vector<std::string>& command,
        const std::string& patterns, const std::vector<int>& lengths)
    {
        std::vector<std::string> whole = command;
        whole.insert(whole.end(),
            { "--iterations", std::to_string(lengths.back()), "-o", PathOf("entero.w"), "--curve",
                PathOf("curva.csv") });
        const CliRun run = Run(whole);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto rows = CurveRows(ReadText(PathOf("curva.csv")));
        ASSERT_EQ(static_cast<int>(rows.size()), lengths.back());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows count from 1, so the values after k iterations are in rows[k - 1]: those for k
            // = 7 are in rows[6].
            EXPECT_EQ(rows[i][0], static_cast<double>(i + 1));
        }
        for (const int k : lengths) {
            SCOPED_TRACE(testing::Message() << "after " << k << " iterations");
            const std::string weights = PathOf("k" + std::to_string(k) + ".w");
            std::vector<std::string> shorter = command;
            shorter.insert(shorter.end(), { "--iterations", std::to_string(k), "-o", weights });
            ASSERT_EQ(Run(shorter).exitCode, 0);
            const CliRun quality = Run({ "quality", patterns, weights, "--json" });
            ASSERT_EQ(quality.exitCode, 0) << quality.err;
            const auto measured = nlohmann::json::parse(quality.out);
            const std::vector<double>& row = rows[static_cast<std::size_t>(k - 1)];
            // The comparison is exact, so the CSV and the JSON must carry the same double, without
            // rounding either of them differently.
            EXPECT_EQ(row[4], measured["quantizationError"].get<double>());
            EXPECT_EQ(row[5], measured["topographicError"].get<double>());
        }
        // The last row is the run's own saved map.
        const CliRun own = Run({ "quality", patterns, PathOf("entero.w"), "--json" });
        const auto measured = nlohmann::json::parse(own.out);
        EXPECT_EQ(rows.back()[4], measured["quantizationError"].get<double>());
        EXPECT_EQ(rows.back()[5], measured["topographicError"].get<double>());
    }
};

// airquality.in lacks some values; the schedule lines fall through a whole run.
TEST_F(CurveAgainstQuality, TrainRowsAreTheQualityOfTheMapSavedAfterThatManyIterations)
{
    const std::string patterns = Sample("airquality.in");
    // The schedule lengths are given outright, 10 and 12, so that they are the same for the runs
    // of 1, 7 and 14 iterations, and the longest goes past the end of both.
    ExpectRowsEqualQuality(
        { "train", patterns, "--map", "9x7", "--radius", "4", "--delta-iterations", "10",
            "--epsilon-iterations", "12", "--seed", "16" },
        patterns, { 1, 7, 14 });
    // The file is the curve of the 14-iteration run, since the shorter runs write none.
    const auto rows = CurveRows(ReadText(PathOf("curva.csv")));
    // The radius falls by 4 / 10 per iteration to its floor, epsilon by 0.4 / 12.
    EXPECT_EQ(rows[0][1], 0.4F);
    // A row holds the values its iteration trained with, before they fall, so the first one has
    // the full radius of 4.
    EXPECT_EQ(rows[0][2], 4.0);
    // rows[5] is iteration 6, after five falls of 0.4: 4 - 5 * 0.4 = 2. By rows[13] the straight
    // line would be at 4 - 13 * 0.4 = -1.2, and epsilon below zero as well, so the floors 1 and
    // 0.01 show there.
    EXPECT_DOUBLE_EQ(rows[5][2], 4.0 * (10 - 5) / 10);
    EXPECT_EQ(rows[13][1], 0.01);
    EXPECT_EQ(rows[13][2], 1.0);
    for (const auto& row : rows) {
        EXPECT_GT(row[3], 0.0);
    }
}

TEST_F(CurveAgainstQuality, ContinueRowsAreTheQualityOfTheMapSavedAfterThatManyIterations)
{
    const std::string patterns = Sample("colores.in");
    const std::string trained = TrainedColours("colores.w");
    // The runs all start from the same trained file and save elsewhere. The iteration column is
    // expected to start at 1 here too, so it counts from the continuation and not from the earlier
    // training.
    ExpectRowsEqualQuality({ "continue", patterns, trained, "--delta-iterations", "8",
                               "--epsilon-iterations", "8", "--radius", "3", "--seed", "3" },
        patterns, { 1, 5, 9 });
}

TEST_F(CliCurve, GoesToStandardOutputForADash)
{
    const std::string patterns = Sample("colores.in");
    // The weights go to a file in both runs, which leaves standard output to the curve alone in
    // the second and empty in the first.
    const CliRun toFile = Run({ "train", patterns, "--seed", "9", "--iterations", "6", "-o",
        PathOf("a.w"), "--curve", PathOf("a.csv") });
    const CliRun toOut = Run({ "train", patterns, "--seed", "9", "--iterations", "6", "-o",
        PathOf("b.w"), "--curve", "-" });
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    ASSERT_EQ(toOut.exitCode, 0) << toOut.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toOut.out, ReadText(PathOf("a.csv")));
    EXPECT_EQ(CurveRows(toOut.out).size(), 6U);
}

TEST_F(CliCurve, AnUnwritableCurveIsAFileError)
{
    const std::string curve = PathOf("no/existe/curva.csv");
    const CliRun run = Run({ "train", Sample("colores.in"), "--seed", "9", "--iterations", "3",
        "-o", PathOf("a.w"), "--curve", curve });
    EXPECT_EQ(run.exitCode, 1);
    // The whole error output is compared, so a file error must give this one line, with the path
    // first and the system's reason last, and no usage text.
    EXPECT_EQ(run.err,
        "nalvor-cli: " + curve
            + ": No se puede grabar la curva de aprendizaje: No existe el fichero o el "
              "directorio\n");
}

} // namespace
} // namespace nalvor::test
