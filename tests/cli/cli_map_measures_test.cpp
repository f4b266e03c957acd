// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nalvor::test {
namespace {

using Json = nlohmann::json;

// A 3 x 2 map of one component: line y = 0 holds 0, 1, 3 and line y = 1 holds 2, 2, 6.
constexpr std::string_view kWeights = "3\t2\t1\t1\t0.1\t2\t10\t0.4\t200\t150\n\n"
                                      "0 1 3\n2 2 6\n";
// Near (0, 0), (2, 0), (2, 1), and 1.5 tied between (0, 1), (1, 0) and (1, 1).
constexpr std::string_view kPatterns = "1 1 4\n0.1 0\n2.9 1\n5.0 0\n1.5 2\n";

// The base class is constructed before these members, so the folder exists when their initialisers
// write the two files, and both are ready before a test body starts.
class CliMapMeasures : public CliProgramTest
{
protected:
    std::string weights = WriteText("mapa.w", kWeights);
    std::string patterns = WriteText("datos.in", kPatterns);
};

TEST_F(CliMapMeasures, UMatrixGivesTheMeanDistanceToTheNeighbours)
{
    const CliRun run = Run({ "umatrix", weights, "--json" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    const Json& neurons = document.at("umatrix");
    // Ordered by x and then y, over the neighbours beside, above and below, without diagonals.
    // Neuron (1, 0) holds 1 and its neighbours 0, 3 and 2, so its mean is (1 + 2 + 1) / 3 = 4/3.
    const double expected[] = { 3.0 / 2, 2.0 / 2, 4.0 / 3, 5.0 / 3, 5.0 / 2, 7.0 / 2 };
    ASSERT_EQ(neurons.size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(neurons[i].at("x"), i / 2);
        EXPECT_EQ(neurons[i].at("y"), i % 2);
        // Compares doubles exactly, so the JSON must carry enough digits to give back the same
        // value; the table below rounds to six decimals.
        EXPECT_EQ(neurons[i].at("u").get<double>(), expected[i]);
    }
    const CliRun table = Run({ "umatrix", weights });
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The inner find gives the end of the heading and the outer one the end of the first row, so
    // exactly two lines are compared.
    EXPECT_EQ(table.out.substr(0, table.out.find('\n', table.out.find('\n') + 1)),
        "X  Y         U\n0  0  1.500000");
}

TEST_F(CliMapMeasures, HitsCountTheWinnersInScanOrder)
{
    const CliRun run = Run({ "hits", patterns, weights, "--json" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    const Json& neurons = document.at("hits");
    // Same order as above. The value 1.5 lies 0.5 from three neurons and counts for (0, 1), the
    // first of them when x is the outer loop; with y outside it would go to (1, 0).
    const int expected[] = { 1, 1, 0, 0, 1, 1 };
    ASSERT_EQ(neurons.size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(neurons[i].at("x"), i / 2);
        EXPECT_EQ(neurons[i].at("y"), i % 2);
        EXPECT_EQ(neurons[i].at("count"), expected[i]) << i;
    }
    const CliRun table = Run({ "hits", patterns, weights });
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "X  Y  Aciertos");
}

TEST_F(CliMapMeasures, WinnersCarryTheNamesOfALabelFile)
{
    // Names patterns 1 and 3 only, the first with a third field and the other without, after a
    // line of comment.
    const std::string labels = WriteText("nombres.txt", "# nombres\n1\tcero\tA\n3\tcinco\n");
    const CliRun run = Run({ "winners", patterns, weights, "--labels", labels, "--json" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    const Json& entries = document.at("patterns");
    ASSERT_EQ(entries.size(), 4U);
    EXPECT_EQ(entries[0].at("name"), "cero");
    // A pattern that the label file leaves out keeps its entry with a null name, shown as a dash
    // in the table below.
    EXPECT_TRUE(entries[1].at("name").is_null());
    EXPECT_EQ(entries[2].at("name"), "cinco");
    EXPECT_EQ(entries[3].at("x"), 0);
    EXPECT_EQ(entries[3].at("y"), 1);

    const CliRun table = Run({ "winners", patterns, weights, "--labels", labels });
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(
        table.out.find("Patrón  Tipo  X  Y  Nombre\n     1     A  0  0  cero\n"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("     2     B  2  0  -\n"), std::string::npos) << table.out;

    const CliRun plain = Run({ "winners", patterns, weights, "--json" });
    // Without --labels the key is absent altogether, which readers of the JSON can tell from the
    // null of an unnamed pattern.
    EXPECT_FALSE(Json::parse(plain.out).at("patterns")[0].contains("name"));
}

TEST_F(CliMapMeasures, ABadLabelFileIsAFileError)
{
    const std::string bad = WriteText("mal.txt", "1\tuno\n2 dos\n");
    const CliRun run = Run({ "winners", patterns, weights, "--labels", bad });
    EXPECT_EQ(run.exitCode, 1);
    // Nothing may reach standard output before the labels have been accepted.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
        "nalvor-cli: " + bad
            + ": Línea 2 del fichero de etiquetas: ha de empezar por el número del patrón, de 1 "
              "a 400, y un tabulador\n");
    const CliRun missing = Run({ "winners", patterns, weights, "--labels", PathOf("no.txt") });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("El fichero de etiquetas no existe"), std::string::npos);
    EXPECT_EQ(Run({ "umatrix", PathOf("no.w") }).exitCode, 1);
}

} // namespace
} // namespace nalvor::test
