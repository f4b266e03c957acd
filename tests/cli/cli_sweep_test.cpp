// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace nalvor::test {
namespace {

using Json = nlohmann::json;

// A small sweep on colores.in: two maps, two radii, two seeds, short runs.
const std::vector<std::string> kLists { "--map", "3x3,4x2", "--radius", "2,3", "--iterations", "20",
    "--seeds", "4-5" };
// Two maps, two radii and two seeds with a single number of iterations: 2 x 2 x 2 = 8.
constexpr std::size_t kRuns = 8;

// The options of train that a row of the JSON report names, in the order of the table.
const char* const kOptions[] = { "map", "radius", "learning-rate", "iterations", "delta-iterations",
    "epsilon-iterations", "lower", "upper" };

// Takes the report by value, so the caller keeps its own with the times. They change from one run
// to the next and would spoil any comparison.
Json WithoutTimes(Json report)
{
    for (Json& run : report.at("runs")) {
        run.erase("seconds");
    }
    return report;
}

// The table without its last column, the time of each run.
std::vector<std::string> CsvWithoutTimes(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Cuts at the last comma, in the header as in the rows: "a,b,1.5" becomes "a,b". A line
        // without commas stays whole, because rfind then gives npos.
        lines.push_back(line.substr(0, line.rfind(',')));
    }
    return lines;
}

// Adds to the fixture the small sweep that the tests share. Sweep builds the command, SweepJson
// parses its report, and TrainedAlone repeats one of its runs with train, so that a row can be
// checked against a map made apart.
class CliSweep : public CliProgramTest
{
protected:
    CliRun Sweep(std::vector<std::string> extra)
    {
        std::vector<std::string> words { "sweep", Sample("colores.in") };
        words.insert(words.end(), kLists.begin(), kLists.end());
        // The extra words come after the lists, so a test can repeat an option such as --radius
        // with a faulty value.
        words.insert(words.end(), extra.begin(), extra.end());
        return Run(words);
    }

    Json SweepJson(std::vector<std::string> extra)
    {
        extra.push_back("--json");
        const CliRun run = Sweep(std::move(extra));
        // EXPECT and not ASSERT, because ASSERT returns without a value and the function has to
        // return one. If the output is no JSON, parse throws and the test fails there.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(run.out);
    }

    // train with the options and seed of a row of the report.
    std::string TrainedAlone(const Json& row)
    {
        // The run's number in the name keeps the weights of all the rows side by side.
        const std::string weights = PathOf("run" + std::to_string(row.at("run").get<int>()) + ".w");
        std::vector<std::string> words { "train", PathOf("colores.in") };
        // A key of the row is the option without its dashes, and the value is a string that train
        // takes unchanged: "radius" with "2" gives --radius 2. The run and the seed are integers
        // in the report, so they are read apart.
        for (const char* option : kOptions) {
            words.push_back(std::string("--") + option);
            words.push_back(row.at(option).get<std::string>());
        }
        words.insert(
            words.end(), { "--seed", std::to_string(row.at("seed").get<int>()), "-o", weights });
        const CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return weights;
    }
};

// Checks every row in three ways: train with its options, quality on those weights, and a shard
// that holds only that run. It also checks the order of the rows and that the saved best is the
// first of them.
TEST_F(CliSweep, EachRowIsTrainRunAloneAndMeasuredAsQualityMeasuresIt)
{
    const CliRun run = Sweep({ "--json", "-o", PathOf("mejor.w") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no progress bar when standard error is no terminal";
    const Json report = Json::parse(run.out);
    const Json& rows = report.at("runs");
    ASSERT_EQ(rows.size(), kRuns);
    // The rows are ordered from best to worst, so the first must be the one that the report names
    // as best.
    EXPECT_EQ(report.at("best"), rows[0].at("run"));
    // A set drops repeated numbers, so its size at the end tells whether the rows are eight
    // different runs.
    std::set<int> numbers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        const int number = row.at("run");
        SCOPED_TRACE(number);
        numbers.insert(number);
        const std::string alone = TrainedAlone(row);
        const CliRun quality = Run({ "quality", PathOf("colores.in"), alone, "--json" });
        ASSERT_EQ(quality.exitCode, 0) << quality.err;
        const Json measured = Json::parse(quality.out);
        // The numbers are compared without tolerance: the sweep and quality must compute and print
        // exactly the same value.
        EXPECT_EQ(row.at("quantizationError"), measured.at("quantizationError"));
        EXPECT_EQ(row.at("topographicError"), measured.at("topographicError"));
        if (i > 0) {
            const Json& before = rows[i - 1];
            // The topographic error decides the order and the quantization error only breaks ties.
            // Errors of 0.1 and 0.9 therefore come before 0.2 and 0.3.
            EXPECT_LE(before.at("topographicError"), row.at("topographicError"));
            if (before.at("topographicError") == row.at("topographicError")) {
                EXPECT_LE(before.at("quantizationError"), row.at("quantizationError"));
            }
        }
        // A shard of this run alone saves its weights as its best.
        const std::string shardBest = PathOf("shard" + std::to_string(number) + ".w");
        // With as many shards as runs each shard holds one run, so "3/8" is run 3 alone.
        const CliRun shard = Sweep(
            { "--shard", std::to_string(number) + "/" + std::to_string(kRuns), "-o", shardBest });
        ASSERT_EQ(shard.exitCode, 0) << shard.err;
        EXPECT_EQ(ReadText(shardBest), ReadText(alone)) << "the run's weights byte for byte";
        if (i == 0) {
            EXPECT_EQ(ReadText(PathOf("mejor.w")), ReadText(alone));
        }
    }
    EXPECT_EQ(numbers.size(), kRuns);
}

// Runs the same sweep with one job and with four. The jobs may finish in another order, but the
// report and the table must not show it in anything but the times.
TEST_F(CliSweep, AnyNumberOfJobsGivesTheSameReportAndTable)
{
    const Json alone = SweepJson({ "--jobs", "1", "--csv", PathOf("uno.csv") });
    const Json together = SweepJson({ "--jobs", "4", "--csv", PathOf("cuatro.csv") });
    EXPECT_EQ(WithoutTimes(alone), WithoutTimes(together));
    const std::vector<std::string> table = CsvWithoutTimes(ReadText(PathOf("uno.csv")));
    // The header and one line for each run.
    EXPECT_EQ(table.size(), kRuns + 1);
    EXPECT_EQ(table, CsvWithoutTimes(ReadText(PathOf("cuatro.csv"))));
}

// Splits the sweep into three tables, merges them and compares the result with the undivided sweep
// as JSON, as CSV and as printed text. Eight runs do not divide evenly by three, so the shards are
// of unequal size.
TEST_F(CliSweep, ShardsMergedGiveTheWholeSweep)
{
    const Json whole = SweepJson({ "--csv", PathOf("entero.csv") });
    // A second whole sweep, this time for its printed text, which the end of the test needs.
    const CliRun wholeTable = Sweep({});
    std::vector<std::string> merge { "sweep-merge" };
    for (const char* shard : { "1/3", "2/3", "3/3" }) {
        // The first character of "1/3" gives parte1.csv; this works while the shard's number has
        // one digit.
        const std::string csv = PathOf(std::string("parte") + shard[0] + ".csv");
        const CliRun part = Sweep({ "--shard", shard, "--csv", csv });
        ASSERT_EQ(part.exitCode, 0) << part.err;
        merge.push_back(csv);
    }
    // A copy, because the plain command is run again below for its text.
    std::vector<std::string> mergeJson = merge;
    mergeJson.insert(mergeJson.end(), { "--json", "--csv", PathOf("reunido.csv") });
    const CliRun merged = Run(mergeJson);
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(WithoutTimes(Json::parse(merged.out)), WithoutTimes(whole));
    EXPECT_EQ(CsvWithoutTimes(ReadText(PathOf("reunido.csv"))),
        CsvWithoutTimes(ReadText(PathOf("entero.csv"))));

    const CliRun mergedTable = Run(merge);
    ASSERT_EQ(mergedTable.exitCode, 0) << mergedTable.err;
    // The comparison starts at this heading, so whatever is printed before it may differ between
    // the sweep and the merge.
    const std::size_t best = wholeTable.out.find("\nCombinaciones");
    ASSERT_NE(best, std::string::npos) << wholeTable.out;
    EXPECT_EQ(mergedTable.out.substr(mergedTable.out.find("\nCombinaciones")),
        wholeTable.out.substr(best))
        << "the same summary and best run";
}

// Repeats an option with a faulty value after the good one of kLists. The exit code is 2, the
// error names the option and the usage follows it.
TEST_F(CliSweep, BadListsAreUsageErrorsThatWriteNothing)
{
    const struct
    {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        { { "--radius", "2,,3" }, "nalvor-cli sweep: --radius: «2,,3» tiene un valor vacío\n" },
        { { "--seeds", "9-2" },
            "nalvor-cli sweep: --seeds: el intervalo «9-2» acaba antes de "
            "empezar\n" },
        { { "--map", "4x4,0x3" },
            "nalvor-cli sweep: --map: 0x3 fuera de límites; cada lado ha "
            "de ser un entero entre 1 y 20\n" },
        { { "--shard", "4/3" },
            "nalvor-cli sweep: --shard: 4/3 fuera de límites; K ha de ser un "
            "entero entre 1 y N\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words = c.words;
        // Both outputs are asked for, so that their absence afterwards means that nothing was
        // written.
        words.insert(words.end(), { "--csv", PathOf("t.csv"), "-o", PathOf("m.w") });
        const CliRun run = Sweep(words);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err;
        EXPECT_NE(run.err.find("Uso: nalvor-cli sweep PATRONES --seeds LISTA [opciones]"),
            std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(PathOf("t.csv")));
        EXPECT_FALSE(std::filesystem::exists(PathOf("m.w")));
    }
    // Goes through Run, because Sweep would add the --seeds that has to be missing here.
    const CliRun noSeeds = Run({ "sweep", Sample("colores.in") });
    EXPECT_EQ(noSeeds.exitCode, 2);
    EXPECT_EQ(noSeeds.err.rfind("nalvor-cli sweep: falta --seeds LISTA\n", 0), 0U) << noSeeds.err;
}

// Gives sweep-merge a table with a short row, the same table twice and a missing one. Each must
// end with exit code 1, a single exact message and no merged table.
TEST_F(CliSweep, MergeRefusesDamagedAndRepeatedTables)
{
    ASSERT_EQ(Sweep({ "--shard", "1/2", "--csv", PathOf("a.csv") }).exitCode, 0);
    const std::string table = ReadText(PathOf("a.csv"));
    const std::string damaged = WriteText("b.csv", table + "9,4x4\n");
    // The run that the table holds first, the best of its shard.
    const std::size_t firstRow = table.find('\n') + 1;
    // Takes the text from the start of the second line to its first comma, which is the run's
    // number. It depends on the order of the results, so it is read from the table instead of
    // being fixed.
    const std::string firstRun = table.substr(firstRow, table.find(',', firstRow) - firstRow);
    const struct
    {
        std::vector<std::string> tables;
        std::string message;
    } cases[] = {
        { { PathOf("a.csv"), damaged },
            "nalvor-cli: " + damaged + ": línea 6: ha de tener 13 campos separados por comas\n" },
        { { PathOf("a.csv"), PathOf("a.csv") },
            "nalvor-cli: " + PathOf("a.csv") + ": la ejecución " + firstRun
                + " aparece más de una vez\n" },
        { { PathOf("falta.csv") },
            "nalvor-cli: " + PathOf("falta.csv")
                + ": No se puede leer la tabla: No existe el fichero o el directorio\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words { "sweep-merge" };
        words.insert(words.end(), c.tables.begin(), c.tables.end());
        words.insert(words.end(), { "--csv", PathOf("reunido.csv") });
        const CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(PathOf("reunido.csv")));
    }
}

// Sends each result of a sweep to standard output in turn and compares it with the file saved by
// name. Two results on the same stream, or two tables from the same input, must be usage errors.
TEST_F(CliSweep, StandardOutputCarriesTheTableTheBestWeightsOrTheReportButOneOfThem)
{
    ASSERT_EQ(Sweep({ "--csv", PathOf("t.csv"), "-o", PathOf("m.w") }).exitCode, 0);
    const std::string table = ReadText(PathOf("t.csv"));
    const CliRun tableOut = Sweep({ "--csv", "-" });
    EXPECT_EQ(tableOut.exitCode, 0) << tableOut.err;
    // These are two separate sweeps, so their times differ and are left out.
    EXPECT_EQ(CsvWithoutTimes(tableOut.out), CsvWithoutTimes(table));
    const CliRun weightsOut = Sweep({ "-o", "-" });
    EXPECT_EQ(weightsOut.exitCode, 0) << weightsOut.err;
    EXPECT_EQ(weightsOut.out, ReadText(PathOf("m.w")));
    const CliRun mergedOut = Run({ "sweep-merge", PathOf("t.csv"), "--csv", "-" });
    // Here the bytes are equal with the times included: merging runs nothing again and carries
    // over the times in the table.
    EXPECT_EQ(mergedOut.out, table);
    CliSetup tableIn;
    tableIn.input = table;
    const CliRun fromInput = Run({ "sweep-merge", "-", "--json" }, tableIn);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, Run({ "sweep-merge", PathOf("t.csv"), "--json" }).out);
    EXPECT_FALSE(std::filesystem::exists(PathOf("-")));

    const struct
    {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        { { "sweep", "colores.in", "--seeds", "1", "-o", "-", "--csv", "-" },
            "nalvor-cli sweep: sólo uno de -o y --csv puede ser «-», la salida estándar\n" },
        { { "sweep", "colores.in", "--seeds", "1", "-o", "-", "--json" },
            "nalvor-cli sweep: --json escribe en la salida estándar, que ya lleva -o -\n" },
        { { "sweep", "colores.in", "--seeds", "1", "--csv", "-", "--json" },
            "nalvor-cli sweep: --json escribe en la salida estándar, que ya lleva --csv -\n" },
        { { "sweep-merge", "t.csv", "--csv", "-", "--json" },
            "nalvor-cli sweep-merge: --json escribe en la salida estándar, que ya lleva --csv "
            "-\n" },
        { { "sweep-merge", "-", "t.csv", "-" },
            "nalvor-cli sweep-merge: sólo una TABLA puede ser «-», la entrada estándar\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A sound table is on the input in every case, so the command with two dashes fails for
        // the repeated dash and not for lack of a table.
        const CliRun run = Run(c.words, tableIn);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err;
        // A refusal must come before the first byte of output, as a later one would leave a broken
        // table in a pipe.
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace nalvor::test
