// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace nalvor::test {
namespace {

using Json = nlohmann::json;

// The tests run the command line program through the fixture and check exit code, both output
// streams and the files it leaves. Numbers flattens a weight or pattern file into one list, so a
// test can check its length and compare its leading fields without caring about line layout;
// reading stops at the first word that is no number. Most later tests start from TrainedColours,
// which gives back the path of a trained weight file and leaves colores.in beside it. Runs that
// are expected to fail must also leave no output file.
std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> numbers;
    for (double value = 0; in >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

// Numbers before the first weight. As the tests below show, they begin with the map's two sides
// and the component count; epsilon, delta, radius and learning rate are at indexes 4 to 7, and the
// two schedule counts come last.
constexpr std::size_t kWeightHeaderFields = 10;

using CliTraining = CliProgramTest;

TEST_F(CliTraining, SameSeedGivesTheSameWeightFileByteForByte)
{
    const std::string patterns = Sample("colores.in");
    // The first two runs share seed 77 and differ only in the output name and the spelling of -o;
    // the third changes just the seed, so a difference in its file comes from the random numbers.
    const CliRun first = Run({ "train", patterns, "--seed", "77", "-o", PathOf("a.w") });
    const CliRun second = Run({ "train", patterns, "--seed", "77", "--output", PathOf("b.w") });
    const CliRun other = Run({ "train", patterns, "--seed=78", "-o", PathOf("c.w") });
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(other.exitCode, 0) << other.err;
    // Standard error is no terminal here, so no progress bar either.
    EXPECT_EQ(first.out + first.err, "");

    // Comparing the raw text rather than parsed numbers also catches a change in spacing or
    // digits.
    const std::string weights = ReadText(PathOf("a.w"));
    EXPECT_EQ(weights, ReadText(PathOf("b.w")));
    EXPECT_NE(weights, ReadText(PathOf("c.w")));
    // A finished run leaves both schedule counts at 0; the last epsilon and delta are floors.
    const std::vector<double> numbers = Numbers(weights);
    // 10 + 10 * 10 * 3 = 310 numbers. This has to be an ASSERT, because the next check slices the
    // first ten and a shorter list would be read past its end.
    ASSERT_EQ(numbers.size(), kWeightHeaderFields + 10 * 10 * 3);
    EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.begin() + kWeightHeaderFields),
        (std::vector<double> { 10, 10, 3, 1, 0.01, 1, 10, 0.4, 0, 0 }));
}

TEST_F(CliTraining, OptionsReachTheMapAndSnapshotKeepsTheRandomWeights)
{
    const std::string patterns = Sample("colores.in");
    // The sides differ, 4 and 3, so swapping them would show in the header. --iterations 5 ends
    // the run before epsilon's eight iterations are over, which leaves an epsilon above its floor
    // to check.
    const CliRun run = Run({ "train", patterns, "--map", "4x3", "--radius", "2", "--learning-rate",
        "0.5", "--iterations", "5", "--delta-iterations", "4", "--epsilon-iterations", "8",
        "--lower", "-0.2", "--upper", "0.3", "--seed", "5", "--snapshot", "-o", PathOf("m.w") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<double> trained = Numbers(ReadText(PathOf("m.w")));
    // 10 + 4 * 3 * 3 = 46 numbers.
    ASSERT_EQ(trained.size(), kWeightHeaderFields + 4 * 3 * 3);
    // Five iterations: epsilon = (8 - 4) * 0.5 / 8 at the last one.
    EXPECT_EQ(std::vector<double>(trained.begin(), trained.begin() + kWeightHeaderFields),
        (std::vector<double> { 4, 3, 3, 1, 0.25, 1, 2, 0.5, 0, 0 }));

    // The snapshot takes its name from the pattern file, not from -o: colores.in gives colores.0,
    // with the same layout as the trained file.
    const std::vector<double> snapshot = Numbers(ReadText(PathOf("colores.0")));
    ASSERT_EQ(snapshot.size(), trained.size());
    double lengthOfFirst = 0.0;
    for (std::size_t i = kWeightHeaderFields; i < snapshot.size(); ++i) {
        EXPECT_GE(snapshot[i], -0.2);
        EXPECT_LE(snapshot[i], 0.3);
    }
    // Neuron (0, 0) is the first value of each of the three component blocks.
    for (std::size_t block = 0; block < 3; ++block) {
        // A block holds one component for all 4 * 3 = 12 neurons, so the three values are at
        // indexes 10, 22 and 34.
        const double w = snapshot[kWeightHeaderFields + block * 12];
        lengthOfFirst += w * w;
    }
    // This is a squared length. With weights between -0.2 and 0.3 it is at most 3 * 0.09 = 0.27,
    // while a vector scaled to length 1 would give 1.
    EXPECT_LT(lengthOfFirst, 0.5) << "the snapshot holds the weights before normalisation";
}

TEST_F(CliTraining, TrainedMapSeparatesTheColourTypes)
{
    const std::string weights = TrainedColours("colores.w");
    const CliRun run = Run({ "winners", PathOf("colores.in"), weights, "--json" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    // A reference into document, which must stay alive as long as patterns is used.
    const Json& patterns = document.at("patterns");
    ASSERT_EQ(patterns.size(), 24U);
    // Maps each winning neuron to the types of the patterns it won. Sets drop repeats, so a neuron
    // that wins five patterns of one type still has size 1.
    std::map<std::pair<int, int>, std::set<std::string>> typesAt;
    std::set<std::string> types;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const Json& entry = patterns[i];
        // Patterns are numbered from 1 in the report, while neuron coordinates start at 0.
        EXPECT_EQ(entry.at("pattern"), i + 1);
        const int x = entry.at("x");
        const int y = entry.at("y");
        EXPECT_TRUE(x >= 0 && x < 10 && y >= 0 && y < 10);
        typesAt[{ x, y }].insert(entry.at("type").get<std::string>());
        types.insert(entry.at("type").get<std::string>());
    }
    // All seven types must turn up; otherwise the check for one type per neuron could pass on a
    // report that had lost some.
    EXPECT_EQ(types, (std::set<std::string> { "A", "B", "C", "D", "E", "F", "G" }));
    for (const auto& [neuron, there] : typesAt) {
        EXPECT_EQ(there.size(), 1U) << "neuron " << neuron.first << ", " << neuron.second;
    }

    const CliRun table = Run({ "winners", PathOf("colores.in"), weights });
    ASSERT_EQ(table.exitCode, 0) << table.err;
    std::istringstream lines(table.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header, "Patrón  Tipo  X  Y");
    std::string line;
    std::getline(lines, line);
    const Json& first = patterns[0];
    // The expected row takes its coordinates from the JSON report, so both formats must name the
    // same winner. The map's sides are 10, so a coordinate is one digit and two spaces are enough
    // before it.
    std::ostringstream expected;
    expected << "     1     A  " << first.at("x").get<int>() << "  " << first.at("y").get<int>();
    EXPECT_EQ(line, expected.str());
}

TEST_F(CliTraining, ContinueNeedsCountsAfterAFinishedRun)
{
    const std::string weights = TrainedColours("colores.w");
    const std::string patterns = PathOf("colores.in");
    // The trained file stores 0 for both schedule counts, so without new counts there is nothing
    // to continue with and the order is refused with exit code 2.
    const CliRun refused = Run({ "continue", patterns, weights, "-o", PathOf("more.w") });
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--delta-iterations: 0 (del fichero de pesos) fuera de límites; "
                               "introduzca un número entre 1 y 1000"),
        std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(PathOf("more.w")));

    // The list ends in -o so that each copy below only has to append its own output path.
    const std::vector<std::string> words { "continue", patterns, weights, "--delta-iterations",
        "30", "--epsilon-iterations", "40", "--seed", "9", "-o" };
    std::vector<std::string> once = words;
    once.push_back(PathOf("more.w"));
    std::vector<std::string> twice = words;
    twice.push_back(PathOf("again.w"));
    const CliRun continued = Run(once);
    ASSERT_EQ(continued.exitCode, 0) << continued.err;
    ASSERT_EQ(Run(twice).exitCode, 0);
    const std::string more = ReadText(PathOf("more.w"));
    EXPECT_EQ(more, ReadText(PathOf("again.w")));
    EXPECT_NE(more, ReadText(weights));
    // The file's epsilon 0.01 and delta 1 start the run; the total is 40 + 20 iterations.
    const std::vector<double> numbers = Numbers(more);
    // Radius and learning rate now read 1 and 0.01, the delta and epsilon where the earlier run
    // ended, instead of its 10 and 0.4.
    EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.begin() + kWeightHeaderFields),
        (std::vector<double> { 10, 10, 3, 1, 0.01, 1, 1, 0.01, 0, 0 }));
}

TEST_F(CliTraining, JsonReportsCarryTheirKeys)
{
    const std::string weights = TrainedColours("colores.w");
    const std::string patterns = PathOf("colores.in");

    const CliRun activity =
        Run({ "activity", patterns, weights, "--discrimination", "0.5", "--json" });
    ASSERT_EQ(activity.exitCode, 0) << activity.err;
    const Json map = Json::parse(activity.out);
    // 0.5 is exact in binary, so it compares equal whatever floating type it passed through.
    EXPECT_EQ(map.at("discrimination"), 0.5);
    const double low = map.at("minDistance");
    const double high = map.at("maxDistance");
    EXPECT_GE(low, 0.0);
    EXPECT_LT(low, high);
    const Json& neurons = map.at("neurons");
    ASSERT_EQ(neurons.size(), 100U);
    bool someSecond = false;
    for (std::size_t i = 0; i < neurons.size(); ++i) {
        // Neurons are listed with y running fastest: entry 37 is x = 3, y = 7.
        EXPECT_EQ(neurons[i].at("x"), i / 10);
        EXPECT_EQ(neurons[i].at("y"), i % 10);
        const int closest = neurons[i].at("closest");
        EXPECT_TRUE(closest >= 1 && closest <= 24);
        const Json& second = neurons[i].at("second");
        someSecond = someSecond || !second.is_null();
        // second is null or the number of another pattern. The null test comes first so that the
        // comparisons see only numbers.
        EXPECT_TRUE(second.is_null() || (second >= 1 && second <= 24 && second != closest));
    }
    // Without this, a report with null in every entry would pass the loop.
    EXPECT_TRUE(someSecond) << "a discrimination of 0.5 leaves some neuron undecided";

    const CliRun quality = Run({ "quality", patterns, weights, "--json" });
    ASSERT_EQ(quality.exitCode, 0) << quality.err;
    const Json measures = Json::parse(quality.out);
    const double quantization = measures.at("quantizationError");
    const double topographic = measures.at("topographicError");
    // Each pattern's distance to its winner is one of the distances the activity ranges over.
    EXPECT_GE(quantization, low);
    EXPECT_LE(quantization, high);
    EXPECT_GE(topographic, 0.0);
    EXPECT_LE(topographic, 1.0);
    // The error counts whole patterns, so times 24 it must be an integer: 3 / 24 = 0.125 gives
    // back 3. The tolerance absorbs rounding in the division.
    EXPECT_NEAR(topographic * 24, std::round(topographic * 24), 1e-9) << "a share of 24 patterns";

    const CliRun table = Run({ "quality", patterns, weights });
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("Error de cuantificación"), std::string::npos);
    EXPECT_NE(table.out.find("Error topográfico"), std::string::npos);
}

TEST_F(CliTraining, ExportWritesOnePatternPerNeuron)
{
    const std::string weights = TrainedColours("colores.w");
    const CliRun run = Run({ "export", weights, PathOf("colores.inp") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<double> numbers = Numbers(ReadText(PathOf("colores.inp")));
    // Three header numbers, then four for each of the 100 neurons: its three weights and one
    // closing number. That makes 403.
    ASSERT_EQ(numbers.size(), 3 + 100 * 4U);
    EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.begin() + 3),
        (std::vector<double> { 3, 1, 100 }));
}

TEST_F(CliTraining, EverySubcommandHasHelpAndTheProgramAVersion)
{
    for (const char* name : { "train", "continue", "winners", "activity", "quality", "umatrix",
             "hits", "export", "render" }) {
        SCOPED_TRACE(name);
        const CliRun run = Run({ name, "--help" });
        EXPECT_EQ(run.exitCode, 0);
        // rfind with start 0 can match only at the beginning, so this means "starts with". The
        // space after the name keeps a longer name from matching.
        EXPECT_EQ(run.out.rfind(std::string("Uso: nalvor-cli ") + name + " ", 0), 0U) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const CliRun help = Run({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("render PRESENTACION PATRONES PESOS -o FICHERO"), std::string::npos);
    const CliRun version = Run({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    // Takes the first line with its newline. If there were no newline, npos + 1 would wrap to 0
    // and the empty text would fail the comparison.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), "nalvor-cli 1.0.0\n");
    EXPECT_NE(
        version.out.find("\nLicencia GPLv3+: GNU GPL versión 3 o posterior"), std::string::npos);
}

TEST_F(CliTraining, ContinueOfAFileWhoseScheduleIsOutOfRangeIsAFileError)
{
    WriteText("uno.in", "1 1 2\n0.5 0\n0.2 1\n");
    // A map of two neurons with one weight each, well formed except that both schedule counts,
    // 5000, exceed the limit of 1000.
    WriteText("largo.w", "2 1 1 1 0.1 1 10 0.4 5000 5000\n\n0.1\t0.2\t\n");
    const CliRun fromFile = Run({ "continue", "uno.in", "largo.w", "-o", "m.w" });
    // The bad count comes from the file, so the exit code is 1 and the message opens with the
    // file's name; the same 5000 given as an option below is a usage error with exit code 2.
    EXPECT_EQ(fromFile.exitCode, 1);
    EXPECT_EQ(fromFile.err,
        "nalvor-cli: largo.w: --delta-iterations: 5000 (del fichero de pesos) fuera de límites; "
        "introduzca un número entre 1 y 1000\n");
    const CliRun fromOption =
        Run({ "continue", "uno.in", "largo.w", "--delta-iterations", "5000", "-o", "m.w" });
    EXPECT_EQ(fromOption.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(PathOf("m.w")));
}

} // namespace
} // namespace nalvor::test
