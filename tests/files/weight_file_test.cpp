// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace nalvor {
namespace {

// Checks how a map's weights travel between the simulator and a text file. The path goes in
// through state.currentFile, so a test sets the simulator and that field first, then calls
// WriteWeights or ReadWeights, and afterwards compares file bytes, simulator fields or the listing
// of the test folder. SetSmallMap and kSmallMapFile are the two halves of one example and must
// change together. Failures go through ExpectRefused with the error code and the Spanish message
// that belong to them.
constexpr const char* kDamaged = "El fichero de pesos está incompleto o dañado";
constexpr const char* kCannotWrite = "No se pueden grabar los pesos del mapa";

// The 2 x 2 map of one component used by several tests, and its file byte for byte.
void SetSmallMap(Simulator& sim)
{
    SimulatorState& s = sim.state;
    // The shape is given as mapX, mapY, inputCols, inputRows, the order of the first four numbers
    // in the file.
    test::SetShape(s, 2, 2, 1, 1);
    s.epsilon = 0.1;
    s.delta = 2.0;
    s.delta0 = 10.0;
    s.epsilon0 = 0.4;
    s.deltaIterations = 200.0;
    s.epsilonIterations = 150.0;
    // A plane is indexed [x][y]. The values at (1, 0) and (0, 1) differ, so a writer that swapped
    // the axes would put 0.125 before -0.5.
    NeuronPlane& plane = sim.weightMap.weights[0][0];
    plane[0][0] = 0.25F;
    plane[1][0] = -0.5F;
    plane[0][1] = 0.125F;
    plane[1][1] = 1.0F;
}

// The header holds the four sizes and then epsilon, delta, delta0, epsilon0, deltaIterations and
// epsilonIterations with six decimals. Weights have seven decimals with x running fastest, and a
// tab follows every weight, the last of a line included.
constexpr std::string_view kSmallMapFile =
    "2\t2\t1\t1\t0.100000\t2.000000\t10.000000\t0.400000\t200.000000\t150.000000\n"
    "\n"
    "0.2500000\t-0.5000000\t0.1250000\t1.0000000\t\n";

using WeightFile = FileTest;

TEST_F(WeightFile, WritesTheSmallMapByteForByte)
{
    SetSmallMap(*sim);
    sim->state.currentFile = PathOf("mapa.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), kSmallMapFile);
    EXPECT_EQ(sim->state.weightsLoaded, 1);
    // The listing must hold the target alone, so a working file left behind by the writer fails
    // here.
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
}

// A line ends after the neuron where x + y is 4: after 4 (x 4, y 0) and after 13 (x 3, y 1). The
// end of a block ends its line too, and a blank line separates row 0 from row 1.
TEST_F(WeightFile, LineBreaksFollowTheIndexSumAndBlocksGoRowByRow)
{
    SimulatorState& s = sim->state;
    test::SetShape(s, 6, 2, 1, 2);
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t x = 0; x < 6; ++x) {
            for (std::size_t y = 0; y < 2; ++y) {
                // The value spells out its own position: 113 is x 3, y 1, row 1.
                sim->weightMap.weights[0][row][x][y] = static_cast<float>(x + 10 * y + 100 * row);
            }
        }
    }
    s.currentFile = PathOf("seis.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    EXPECT_EQ(ReadBytes(PathOf("seis.w")),
        "6\t2\t1\t2\t0.000000\t0.000000\t10.000000\t0.400000\t200.000000\t200.000000\n"
        "\n"
        "0.0000000\t1.0000000\t2.0000000\t3.0000000\t4.0000000\t\n"
        "5.0000000\t10.0000000\t11.0000000\t12.0000000\t13.0000000\t\n"
        "14.0000000\t15.0000000\t\n"
        "\n"
        "100.0000000\t101.0000000\t102.0000000\t103.0000000\t104.0000000\t\n"
        "105.0000000\t110.0000000\t111.0000000\t112.0000000\t113.0000000\t\n"
        "114.0000000\t115.0000000\t\n");
}

TEST_F(WeightFile, ReadsBackWhatWasWritten)
{
    SimulatorState& s = sim->state;
    // Three sizes are at their limits, but mapY is 17 and not 20, so that exchanging mapX and mapY
    // shows.
    test::SetShape(s, 20, 17, 12, 4);
    // More decimals than the header keeps: it is written as 0.012346, about 3.2e-7 away, which the
    // tolerance below must allow.
    s.epsilon = 0.0123456789;
    s.delta = 3.25;
    s.delta0 = 7.5;
    s.epsilon0 = 0.45;
    s.deltaIterations = 123.0;
    s.epsilonIterations = -4.5;
    // The fixed seed gives the same weights on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> weight(-2.0F, 2.0F);
    for (auto& column : sim->weightMap.weights) {
        for (NeuronPlane& plane : column) {
            for (auto& line : plane) {
                for (float& w : line) {
                    w = weight(generator);
                }
            }
        }
    }
    s.currentFile = PathOf("ida.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);

    auto loaded = std::make_unique<Simulator>();
    loaded->state.currentFile = s.currentFile;
    ASSERT_EQ(ReadWeights(*loaded), kOk);
    const SimulatorState& l = loaded->state;
    EXPECT_EQ(l.mapX, 20);
    EXPECT_EQ(l.mapY, 17);
    EXPECT_EQ(l.inputCols, 12);
    EXPECT_EQ(l.inputRows, 4);
    const double header[][2] = { { l.epsilon, s.epsilon }, { l.delta, s.delta },
        { l.delta0, s.delta0 }, { l.epsilon0, s.epsilon0 },
        { l.deltaIterations, s.deltaIterations }, { l.epsilonIterations, s.epsilonIterations } };
    for (const auto& field : header) {
        // Half a unit of the sixth decimal, the most that rounding the header can move a value.
        EXPECT_NEAR(field[0], field[1], 0.5e-6);
    }
    for (std::size_t col = 0; col < 12; ++col) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t x = 0; x < 20; ++x) {
                for (std::size_t y = 0; y < 17; ++y) {
                    const float written = sim->weightMap.weights[col][row][x][y];
                    // Half a unit of the seventh decimal plus the rounding back to float, which
                    // grows with the weight: near 2 the sum is about 2.9e-7.
                    ASSERT_NEAR(loaded->weightMap.weights[col][row][x][y], written,
                        0.5e-7 + std::fabs(written) * FLT_EPSILON);
                }
            }
        }
    }
    // Written again, what was read gives the same bytes.
    loaded->state.currentFile = PathOf("vuelta.w").string();
    ASSERT_EQ(WriteWeights(*loaded), kOk);
    EXPECT_EQ(ReadBytes(PathOf("vuelta.w")), ReadBytes(PathOf("ida.w")));
}

TEST_F(WeightFile, LoadingSetsTheMapAndFlagsAndKeepsTheRest)
{
    FillDistinctive(*sim);
    // A full copy taken before the load is the reference for what the load must leave alone.
    const Simulator before = *sim;
    // Cleared so that the 1 expected further down can come only from the load.
    sim->state.weightsLoaded = 0;
    // Three inputs per neuron while the loaded patterns have three by two: no comparison.
    sim->state.currentFile = WriteFile(
        "tres.w", "1 2 3 1 0.5 1.5 9 0.3 10 11\n\n1 2\n\n3 4\n\n5 6\nlo que sigue no se lee");
    // Six weights are due, 1 x 2 neurons by 3 x 1 inputs. Reading stops after them, so the words
    // that follow do no harm, and blank lines count as plain white space.
    ASSERT_EQ(ReadWeights(*sim), kOk);
    const SimulatorState& s = sim->state;
    EXPECT_EQ(s.mapX, 1);
    EXPECT_EQ(s.mapY, 2);
    EXPECT_EQ(s.inputCols, 3);
    EXPECT_EQ(s.inputRows, 1);
    EXPECT_EQ(s.epsilon, 0.5);
    EXPECT_EQ(s.delta, 1.5);
    EXPECT_EQ(s.delta0, 9.0);
    EXPECT_EQ(s.epsilon0, 0.3);
    EXPECT_EQ(s.deltaIterations, 10.0);
    EXPECT_EQ(s.epsilonIterations, 11.0);
    EXPECT_EQ(s.weightsLoaded, 1);
    // Winners and activity belong to the weights just replaced, so both must be marked invalid.
    EXPECT_EQ(sim->results.winnersValid, 0);
    EXPECT_EQ(sim->results.activityValid, 0);
    const auto& w = sim->weightMap.weights;
    EXPECT_EQ(w[0][0][0][0], 1.0F);
    EXPECT_EQ(w[0][0][0][1], 2.0F);
    EXPECT_EQ(w[1][0][0][0], 3.0F);
    EXPECT_EQ(w[2][0][0][1], 6.0F);
    // Cells outside the loaded sizes keep their old values: x 1 lies beyond mapX 1, and input row
    // 1 beyond inputRows 1.
    EXPECT_EQ(w[0][0][1][0], before.weightMap.weights[0][0][1][0]);
    EXPECT_EQ(w[0][1], before.weightMap.weights[0][1]);
    EXPECT_EQ(s.patternCount, before.state.patternCount);
    EXPECT_EQ(s.missingAbove, before.state.missingAbove);
    EXPECT_EQ(sim->patternSet.patterns, before.patternSet.patterns);
}

TEST_F(WeightFile, LoadsWindowsLineEndsAndAByteOrderMark)
{
    // The UTF-8 byte order mark, which must not be taken as part of the first number.
    std::string windows = "\xEF\xBB\xBF";
    for (const char c : kSmallMapFile) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    auto reference = std::make_unique<Simulator>();
    reference->state.currentFile = WriteFile("unix.w", kSmallMapFile);
    ASSERT_EQ(ReadWeights(*reference), kOk);
    sim->state.currentFile = WriteFile("windows.w", windows);
    ASSERT_EQ(ReadWeights(*sim), kOk);
    // The two simulators read files of different names. Both places that hold the name are made
    // equal, so that the comparison is about what was read.
    sim->state.currentFile = reference->state.currentFile;
    sim->state.inMemory.weightFile = reference->state.inMemory.weightFile;
    ExpectSameSimulator(*reference, *sim);
    // Two loads that were wrong in the same way would still match, so one weight is checked
    // against its known value.
    EXPECT_EQ(sim->weightMap.weights[0][0][1][0], -0.5F);
}

TEST_F(WeightFile, LimitsAreInclusive)
{
    std::string text = "20 20 12 4 0 0 0 0 0 0\n";
    // 19200 values, each its index modulo 1000, small enough for a float to hold exactly.
    for (int k = 0; k < 20 * 20 * 12 * 4; ++k) {
        text += std::to_string(k % 1000) + " ";
    }
    sim->state.currentFile = WriteFile("grande.w", text);
    ASSERT_EQ(ReadWeights(*sim), kOk);
    // The last value is row 3, column 11, y 19, x 19.
    EXPECT_EQ(
        sim->weightMap.weights[11][3][19][19], static_cast<float>((20 * 20 * 12 * 4 - 1) % 1000));
    // Input columns run faster than rows, so column 1 starts after one plane of 400 values. With
    // rows first it would start at value 1600, stored as 600.
    EXPECT_EQ(sim->weightMap.weights[1][0][0][0], 400.0F);
}

TEST_F(WeightFile, RefusedFileChangesNothing)
{
    // One file text with the error code and message that reading it must give.
    struct Case
    {
        std::string text;
        int code;
        const char* message;
    };
    const std::string reals = " 0.1 2 10 0.4 200 150\n";
    // A valid header that asks for four weights, so the texts built on it fail because of the
    // weights alone.
    const std::string small = "2 2 1 1" + reals;
    constexpr const char* kMap = "La dimensión del mapa supera los límites";
    constexpr const char* kComponents = "Excesivas componentes de entrada para mapas";
    // The order of the checks shows where two faults meet: too large a map wins over too many
    // components and over a zero size. Sizes of zero, negative, fractional or 40000 count as
    // damage, not as too large. So do decimal commas, nan, inf and numbers beyond their type, such
    // as 1e39 for a float weight or 1e400 for a double.
    const Case cases[] = {
        { "21 10 1 1" + reals, kErrMapTooLarge, kMap },
        { "10 21 1 1" + reals, kErrMapTooLarge, kMap },
        { "10 10 13 1" + reals, kErrTooManyComponents, kComponents },
        { "10 10 1 5" + reals, kErrTooManyComponents, kComponents },
        { "21 10 13 1" + reals, kErrMapTooLarge, kMap },
        { "21 0 1 1" + reals, kErrMapTooLarge, kMap },
        { "", kErrWeightFileDamaged, kDamaged },
        { "2 2 1 1 0.1 2 10 0.4 200", kErrWeightFileDamaged, kDamaged },
        { "0 2 1 1" + reals, kErrWeightFileDamaged, kDamaged },
        { "2 0 1 1" + reals, kErrWeightFileDamaged, kDamaged },
        { "2 2 0 1" + reals, kErrWeightFileDamaged, kDamaged },
        { "2 2 1 0" + reals, kErrWeightFileDamaged, kDamaged },
        { "-2 2 1 1" + reals + "1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { "1.5 2 1 1" + reals + "1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { "40000 2 1 1" + reals, kErrWeightFileDamaged, kDamaged },
        { "2 2 1 1 0.1 nan 10 0.4 200 150 1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { "2 2 1 1 0.1 2 10 0.4 inf 150 1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { "2 2 1 1 0.1 2 10 0.4 1e400 150 1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { "2 2 1 1 0.1 2 10 0,4 200 150 1 2 3 4", kErrWeightFileDamaged, kDamaged },
        { small, kErrWeightFileDamaged, kDamaged },
        { small + "1 2 3", kErrWeightFileDamaged, kDamaged },
        { small + "1 2 x 4", kErrWeightFileDamaged, kDamaged },
        { small + "1 2 nan 4", kErrWeightFileDamaged, kDamaged },
        { small + "1 2 3 -inf", kErrWeightFileDamaged, kDamaged },
        { small + "1 2 3 1e39", kErrWeightFileDamaged, kDamaged },
        { small + "1 2 3 4,5", kErrWeightFileDamaged, kDamaged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled again for each case, so that one case cannot hide or cause a failure in the next.
        FillDistinctive(*sim);
        sim->state.currentFile = WriteFile("rechazado.w", c.text);
        ExpectRefused(*sim, ReadWeights, c.code, c.message);
    }
}

TEST_F(WeightFile, FileThatCannotBeOpenedChangesNothing)
{
    FillDistinctive(*sim);
    // A missing file and the path made from an empty name must give the same error.
    for (const std::string& path : { PathOf("no_existe.w").string(), PathOf("").string() }) {
        SCOPED_TRACE(path);
        sim->state.currentFile = path;
        ExpectRefused(*sim, ReadWeights, kErrWeightFileMissing, "El fichero de pesos no existe");
    }
}

TEST_F(WeightFile, ReplacesAnExistingFileWhole)
{
    // The old content is longer than the new, so a writer that did not cut the file would leave a
    // tail of x.
    WriteFile("mapa.w", std::string(5000, 'x'));
    SetSmallMap(*sim);
    sim->state.currentFile = PathOf("mapa.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), kSmallMapFile);
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
}

TEST_F(WeightFile, FailedWriteChangesNothingAndLeavesNoFile)
{
    // Also the target of the last four cases, whose sizes are refused: its content must survive
    // the failed write.
    const std::string old = WriteFile("anterior.w", "contenido anterior");
    std::filesystem::create_directory(PathOf("carpeta.w"));
    struct Case
    {
        const char* what;
        std::string path;
        int mapX;
        int inputCols;
    };
    // The first three cases fail because of the path, the rest because mapX leaves 1 to 20 or
    // inputCols leaves 1 to 12.
    const Case cases[] = {
        { "folder that does not exist", PathOf("no/existe/mapa.w").string(), 2, 1 },
        { "target is a folder", PathOf("carpeta.w").string(), 2, 1 },
        { "empty path", "", 2, 1 },
        { "map of no neurons", old, 0, 1 },
        { "map beyond the arrays", old, 21, 1 },
        { "no inputs", old, 2, 0 },
        { "inputs beyond the arrays", old, 2, 13 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores a valid map first, so that the case's own fields are its one fault.
        SetSmallMap(*sim);
        sim->state.mapX = c.mapX;
        sim->state.inputCols = c.inputCols;
        // Cleared because a successful write leaves it at 1, which a failed one must not do.
        sim->state.weightsLoaded = 0;
        sim->state.currentFile = c.path;
        ExpectRefused(*sim, WriteWeights, kErrCannotWriteWeights, kCannotWrite);
        EXPECT_EQ(ReadBytes(old), "contenido anterior");
        // No working file may remain beside the target, nor, as the next check asks, inside the
        // folder that stood in its place.
        EXPECT_EQ(FolderListing(), (std::vector<std::string> { "anterior.w", "carpeta.w" }));
        EXPECT_TRUE(std::filesystem::is_empty(PathOf("carpeta.w")));
    }
}

} // namespace
} // namespace nalvor
