// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/pattern_file.h"
#include "files/pattern_stream.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace nalvor {
namespace {

using namespace std::string_view_literals;

constexpr const char* kDamaged = "El fichero de datos está incompleto o dañado";

// The header gives columns, rows and number of patterns. Each record holds 2 * 1 values and then
// its type, and the last line is the trailer: a flag of 1 followed by the threshold 9.5.
constexpr const char* kExample = "2 1 3\n"
                                 "0.10 0.20 0\n"
                                 "0.55 0.70 1\n"
                                 "0.90 0.15 1\n"
                                 "1 9.5\n";

using PatternFile = FileTest;

TEST_F(PatternFile, LoadsTheRecordsTypesAndThreshold)
{
    // Filling the simulator first makes it visible which entries the load replaces and which it
    // must leave alone.
    FillDistinctive(*sim);
    const Simulator before = *sim;
    sim->state.currentFile = WriteFile("ejemplo.in", kExample);
    ASSERT_EQ(ReadPatterns(*sim), kOk);

    const SimulatorState& s = sim->state;
    EXPECT_EQ(s.inputCols, 2);
    EXPECT_EQ(s.inputRows, 1);
    EXPECT_EQ(s.patternCount, 3);
    EXPECT_FLOAT_EQ(s.missingAbove, 9.5F);
    // This is the type of the last record read, not the highest one or a count.
    EXPECT_EQ(s.lastPatternType, 1);
    EXPECT_EQ(s.patternsLoaded, 1);
    // The filler had marked both results valid. They were computed for the former patterns, so a
    // load has to invalidate them.
    EXPECT_EQ(sim->results.winnersValid, 0);
    EXPECT_EQ(sim->results.activityValid, 0);
    const PatternSet& set = sim->patternSet;
    EXPECT_FLOAT_EQ(set.patterns[0][0][0], 0.10F);
    EXPECT_FLOAT_EQ(set.patterns[0][1][0], 0.20F);
    EXPECT_FLOAT_EQ(set.patterns[1][0][0], 0.55F);
    EXPECT_FLOAT_EQ(set.patterns[2][1][0], 0.15F);
    EXPECT_EQ(set.patternTypes[0], 0);
    EXPECT_EQ(set.patternTypes[1], 1);
    EXPECT_EQ(set.patternTypes[2], 1);
    // What the file does not supply stays as it was.
    EXPECT_EQ(set.patterns[0][0][1], before.patternSet.patterns[0][0][1]);
    // Column 2 is the first one past the two in use, and pattern 3 below is the first past the
    // three loaded.
    EXPECT_EQ(set.patterns[0][2][0], before.patternSet.patterns[0][2][0]);
    EXPECT_EQ(set.patterns[3], before.patternSet.patterns[3]);
    EXPECT_EQ(set.patternTypes[3], before.patternSet.patternTypes[3]);
    EXPECT_EQ(s.mapX, before.state.mapX);
    EXPECT_EQ(sim->weightMap.weights, before.weightMap.weights);
}

// Value k of a record, counted from 0, goes to column k % 3 and row k / 3. The fifth value has k =
// 4 and lands in [1][1], and the number after the six values is the type.
TEST_F(PatternFile, RecordValuesFillColumnsFastest)
{
    sim->state.currentFile = WriteFile("tres_por_dos.in", "3 2 1\n1 2 3 4 5 6 4\n");
    ASSERT_EQ(ReadPatterns(*sim), kOk);
    const PatternVector& p = sim->patternSet.patterns[0];
    EXPECT_EQ(p[0][0], 1.0F);
    EXPECT_EQ(p[1][0], 2.0F);
    EXPECT_EQ(p[2][0], 3.0F);
    EXPECT_EQ(p[0][1], 4.0F);
    EXPECT_EQ(p[1][1], 5.0F);
    EXPECT_EQ(p[2][1], 6.0F);
    EXPECT_EQ(sim->patternSet.patternTypes[0], 4);
}

TEST_F(PatternFile, AnyLayoutOfWhiteSpaceLoadsTheSame)
{
    // The layouts vary the separators, including form feed and vertical tab, the line ends, a byte
    // order mark at the start and the spelling of the numbers: a leading plus, an exponent, or no
    // digit before the point.
    const std::string layouts[] = {
        "2 1 3 0.10 0.20 0 0.55 0.70 1 0.90 0.15 1 1 9.5",
        "2\n1\n3\n0.10\n0.20\n0\n0.55\n0.70\n1\n0.90\n0.15\n1\n1\n9.5\n",
        "  2\t1 3\n\n\t0.10   0.20 0\f0.55 0.70\v1 0.90 0.15 1 1 9.5   \n\n",
        "2 1 3\r\n0.10 0.20 0\r\n0.55 0.70 1\r\n0.90 0.15 1\r\n1 9.5\r\n",
        "\xEF\xBB\xBF"
        "2 1 3\r\n0.10 0.20 0\r\n0.55 0.70 1\r\n0.90 0.15 1\r\n1 9.5",
        "+2 1 3\n+0.1 2.0e-1 0\n5.5E-1 .70 +1\n0.9 0.15 1\n1 95e-1\n",
    };
    auto reference = std::make_unique<Simulator>();
    reference->state.currentFile = WriteFile("referencia.in", kExample);
    ASSERT_EQ(ReadPatterns(*reference), kOk);
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        auto loaded = std::make_unique<Simulator>();
        loaded->state.currentFile = WriteFile("disposicion.in", layout);
        ASSERT_EQ(ReadPatterns(*loaded), kOk);
        // The two files have different names by design. Copying both paths from the reference lets
        // the comparison cover the rest of the simulator.
        loaded->state.currentFile = reference->state.currentFile;
        loaded->state.inMemory.patternFile = reference->state.inMemory.patternFile;
        ExpectSameSimulator(*reference, *loaded);
    }
}

TEST_F(PatternFile, TrailerIsOptionalAndAFlagOfZeroEndsTheFile)
{
    struct Case
    {
        const char* trailer;
        float missingAbove;
    };
    // A flag of 0 ends the file and whatever follows is ignored. Any other whole number, even -3,
    // announces a threshold, and text after that threshold is ignored too.
    const Case cases[] = {
        { "", kNoMissingThreshold },
        { "0", kNoMissingThreshold },
        { "0 lo que sea, 1,5 ;", kNoMissingThreshold },
        { "1 0.5", 0.5F },
        { "-3 2.5 y más texto", 2.5F },
        { "1 -1e3", -1000.0F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailer);
        // The old threshold of 4 must not survive a file without one, so the load has to reset it
        // and not merely leave it.
        sim->state.missingAbove = 4.0F;
        sim->state.currentFile = WriteFile("trailer.in", std::string("1 1 1 0.25 2\n") + c.trailer);
        ASSERT_EQ(ReadPatterns(*sim), kOk);
        EXPECT_EQ(sim->state.missingAbove, c.missingAbove);
    }
}

TEST_F(PatternFile, NoPatternsLoadNothingAndStillReadTheTrailer)
{
    FillDistinctive(*sim);
    const Simulator before = *sim;
    // With a count of 0 no records follow, so the next numbers are already the trailer: flag 1 and
    // threshold 0.75.
    sim->state.currentFile = WriteFile("vacio.in", "2 1 0 1 0.75");
    ASSERT_EQ(ReadPatterns(*sim), kOk);
    EXPECT_EQ(sim->state.inputCols, 2);
    EXPECT_EQ(sim->state.inputRows, 1);
    EXPECT_EQ(sim->state.patternCount, 0);
    EXPECT_EQ(sim->state.patternsLoaded, 1);
    EXPECT_EQ(sim->state.missingAbove, 0.75F);
    // No record was read, so there is no new last type and the former one stays.
    EXPECT_EQ(sim->state.lastPatternType, before.state.lastPatternType);
    EXPECT_EQ(sim->patternSet.patterns, before.patternSet.patterns);
}

// A map of patterns without components could be trained, but no weight file could hold it.
TEST_F(PatternFile, RefusesPatternsWithoutComponents)
{
    // In "0 1 2 0 0" each of the two records would consist of its type alone and would parse
    // without trouble, so the refusal has to come from the dimensions. It applies even when the
    // count is 0.
    for (const char* text : { "0 0 3", "0 1 2 0 0", "1 0 2 0 0", "0 0 0" }) {
        SCOPED_TRACE(text);
        sim->state.currentFile = WriteFile("sin_componentes.in", text);
        ExpectRefused(*sim, ReadPatterns, kErrPatternFileDamaged,
            "El fichero de datos está incompleto o dañado");
    }
}

TEST_F(PatternFile, AFileWithoutEndIsRefusedAtTheTokenLimit)
{
    if (!std::filesystem::exists("/dev/zero")) {
        GTEST_SKIP() << "no /dev/zero on this system";
    }
    // The NUL bytes are not white space, so they form one token that never ends. The limit on the
    // token length is what stops the reading.
    sim->state.currentFile = "/dev/zero";
    ExpectRefused(
        *sim, ReadPatterns, kErrPatternFileDamaged, "El fichero de datos está incompleto o dañado");
}

TEST_F(PatternFile, LimitsAreInclusive)
{
    // This is the largest file accepted: 12 columns by 4 rows make 48 components, for 400
    // patterns. One more column, row or pattern is refused.
    std::string text = "12 4 400\n";
    for (int p = 0; p < 400; ++p) {
        for (int k = 0; k < 48; ++k) {
            // Each component gets its own number, up to 19199, which a float holds exactly. A
            // value stored in the wrong place is therefore noticed.
            text += std::to_string(p * 48 + k) + " ";
        }
        text += std::to_string(p % 7) + "\n";
    }
    sim->state.currentFile = WriteFile("lleno.in", text);
    ASSERT_EQ(ReadPatterns(*sim), kOk);
    EXPECT_EQ(sim->state.patternCount, 400);
    EXPECT_EQ(sim->patternSet.patterns[399][11][3], 399.0F * 48 + 47);
    // Component 12 is the first of the second row, since a row has 12 columns, so it lands in
    // column 0, row 1.
    EXPECT_EQ(sim->patternSet.patterns[399][0][1], 399.0F * 48 + 12);
    EXPECT_EQ(sim->state.lastPatternType, 399 % 7);
}

TEST_F(PatternFile, StoresAnyTypeCodeThatFitsAndTinyValuesAsZero)
{
    // The three records are pairs of a value and a type. 1e-50 is too small for a float and
    // becomes 0 instead of being refused, while the types reach both ends of the 16-bit range.
    sim->state.currentFile = WriteFile("tipos.in", "1 1 3  1e-50 -32768  -2.5e-3 32767  0 9");
    ASSERT_EQ(ReadPatterns(*sim), kOk);
    EXPECT_EQ(sim->patternSet.patterns[0][0][0], 0.0F);
    EXPECT_EQ(sim->patternSet.patterns[1][0][0], -2.5e-3F);
    EXPECT_EQ(sim->patternSet.patternTypes[0], -32768);
    EXPECT_EQ(sim->patternSet.patternTypes[1], 32767);
    EXPECT_EQ(sim->patternSet.patternTypes[2], 9);
    EXPECT_EQ(sim->state.lastPatternType, 9);
}

TEST_F(PatternFile, RefusedFileChangesNothing)
{
    struct Case
    {
        // The text is a view with its own length, so the case with an embedded NUL byte keeps what
        // comes after it.
        std::string_view text;
        int code;
        const char* message;
    };
    constexpr const char* kComponents = "Excesivas componentes de entrada para mapas";
    constexpr const char* kPatterns = "Demasiados patrones de entrada para mapas";
    // The order of the checks decides the code. Each dimension has its own limit, so 2 by 5 is
    // refused though it makes only 10 components. Components are checked before patterns, as "13 1
    // 401" shows, and both before negative sizes, as "-1 1 500" shows. A size of 40000 is damage
    // and not excess, because it does not even fit the range of a whole number.
    const Case cases[] = {
        { "13 1 10", kErrTooManyComponents, kComponents },
        { "2 5 1 1 2 3 4 5 6 7 8 9 10 0", kErrTooManyComponents, kComponents },
        { "2 1 401", kErrTooManyPatterns, kPatterns },
        { "13 1 401", kErrTooManyComponents, kComponents },
        { "13 -1 10", kErrTooManyComponents, kComponents },
        { "-1 1 500", kErrTooManyPatterns, kPatterns },
        { "", kErrPatternFileDamaged, kDamaged },
        { " \n\t\r\n", kErrPatternFileDamaged, kDamaged },
        { "2 1", kErrPatternFileDamaged, kDamaged },
        { "2 x 1 0.1 0.2 0", kErrPatternFileDamaged, kDamaged },
        { "1.5 1 1 0.1 0", kErrPatternFileDamaged, kDamaged },
        { "-1 1 1 0", kErrPatternFileDamaged, kDamaged },
        { "1 -1 1 0", kErrPatternFileDamaged, kDamaged },
        { "1 1 -1", kErrPatternFileDamaged, kDamaged },
        { "40000 1 1 0.1 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 2 0.1 0.2 0 0.3", kErrPatternFileDamaged, kDamaged },
        { "2 1 2 0.1 0.2 0 0.3 0.4", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 1.5", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 40000", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0,2 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 nan 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 inf 0.2 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 -1e39 0.2 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0x10 0.2 0", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 0 1", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 0 1 umbral", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 0 1 inf", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 0 0.5", kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2 0 fin", kErrPatternFileDamaged, kDamaged },
        { "\xEF\xBB"
          "2 1 1 0.1 0.2 0",
            kErrPatternFileDamaged, kDamaged },
        { "2 1 1 0.1 0.2\0 0"sv, kErrPatternFileDamaged, kDamaged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filling again for each case keeps a change made by one failing case from spreading to
        // the next.
        FillDistinctive(*sim);
        // The path is set before ExpectRefused takes its copy, so it does not count as a change.
        sim->state.currentFile = WriteFile("rechazado.in", c.text);
        ExpectRefused(*sim, ReadPatterns, c.code, c.message);
    }
}

TEST_F(PatternFile, FileThatCannotBeOpenedChangesNothing)
{
    FillDistinctive(*sim);
    // A name that does not exist, the folder itself and an empty path must give the same code.
    for (const std::string& path :
        { PathOf("no_existe.in").string(), PathOf("").string(), std::string() }) {
        SCOPED_TRACE(path);
        sim->state.currentFile = path;
        ExpectRefused(*sim, ReadPatterns, kErrPatternFileMissing, "El fichero de datos no existe");
    }
}

TEST_F(PatternFile, LoadsFromLongPathsWithSpacesAndAccents)
{
    std::filesystem::path folder = PathOf("carpeta con espacios");
    for (int level = 0; level < 4; ++level) {
        // Each level adds 60 letters and a suffix of 20 bytes in UTF-8, so four levels alone pass
        // 300 bytes. The accents also check that the path reaches the file system unaltered.
        folder /= std::string(60, static_cast<char>('a' + level)) + " señales ñandú.v"
            + std::to_string(level);
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "patrones de prueba ÁÉÍ.in";
    {
        // The inner block closes the stream, so the text is on disk before ReadPatterns opens the
        // file.
        std::ofstream out(file);
        out << kExample;
    }
    sim->state.currentFile = file.string();
    // This guards the premise of the test: with a shorter path the load would prove nothing about
    // long ones.
    ASSERT_GT(sim->state.currentFile.size(), 300U);
    ASSERT_EQ(ReadPatterns(*sim), kOk);
    EXPECT_EQ(sim->state.patternCount, 3);
}

// These files come from the source tree and nothing is written, so the test needs no folder of its
// own.
TEST(PatternStream, SampleFilesAllLoad)
{
    struct Sample
    {
        const char* name;
        int cols;
        int rows;
        int count;
        float missingAbove;
    };
    // The expected sizes and thresholds belong to the files in dat, so a change to one of those
    // files needs the same change here.
    const Sample samples[] = {
        { "airquality.in", 4, 1, 153, 998.0F },
        { "colores.in", 3, 1, 24, kNoMissingThreshold },
        { "glass.in", 9, 1, 214, kNoMissingThreshold },
        { "iris.in", 4, 1, 150, kNoMissingThreshold },
        { "iris01.in", 4, 1, 150, kNoMissingThreshold },
        { "xor.in", 2, 1, 4, kNoMissingThreshold },
        { "zoo.in", 4, 4, 101, kNoMissingThreshold },
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        auto sim = std::make_unique<Simulator>();
        sim->state.currentFile = std::string(NALVOR_SOURCE_DIR "/dat/") + sample.name;
        ASSERT_EQ(ReadPatterns(*sim), kOk);
        EXPECT_EQ(sim->state.inputCols, sample.cols);
        EXPECT_EQ(sim->state.inputRows, sample.rows);
        EXPECT_EQ(sim->state.patternCount, sample.count);
        EXPECT_EQ(sim->state.missingAbove, sample.missingAbove);
    }
}

} // namespace
} // namespace nalvor
