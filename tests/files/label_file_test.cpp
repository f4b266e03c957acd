// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pattern_labels.h"
#include "file_test_support.h"
#include "files/label_file.h"
#include "files/pattern_file.h"

#include <gtest/gtest.h>
#include <sstream>

namespace nalvor {
namespace {

using LabelFile = FileTest;

// Feeds the text to LoadLabels through a stream in memory, so the format can be tested without
// writing a file.
LabelFileResult LoadText(PatternLabels& labels, const std::string& text)
{
    std::istringstream in(text);
    return LoadLabels(labels, in);
}

TEST_F(LabelFile, NamesPatternsByTheirNumberFromOne)
{
    PatternLabels labels;
    // The lines cover what the reader has to pass over: a comment, an empty line, one with just
    // blanks, a CRLF ending and the fields after the name. The numbers come out of order, and 3 is
    // stored at index 2.
    const LabelFileResult result = LoadText(labels,
        "# número, nombre, lo demás\n"
        "\n"
        "3\tgato montés\tA\tmamífero\n"
        "  \t \n"
        "1\trojo\r\n"
        "#2\tno cuenta\n");
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(labels.NameOf(0), "rojo");
    // Pattern 2 appears just in a commented line, so it is a gap between two names. A gap, an
    // index past the end and a negative one all give an empty name.
    EXPECT_EQ(labels.NameOf(1), "");
    EXPECT_EQ(labels.NameOf(2), "gato montés");
    EXPECT_EQ(labels.NameOf(3), "");
    EXPECT_EQ(labels.NameOf(-1), "");
}

TEST_F(LabelFile, ReadsANameThatIsNotUtf8AsWindows1252)
{
    PatternLabels labels;
    // The third line is UTF-8 among lines that are not, so the encoding cannot be settled once for
    // the whole file. The literals are split after \xF1 and \xFC where the next letter is a hex
    // digit and would join the escape.
    const LabelFileResult result = LoadText(labels,
        "1\tSe\xF1"
        "al\n"
        "2\tCig\xFC"
        "e\xF1"
        "a\tcomentario \xE9\n"
        "3\tñu\n"
        "4\t\x80 \x81\n");
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(labels.NameOf(0), "Señal");
    EXPECT_EQ(labels.NameOf(1), "Cigüeña");
    EXPECT_EQ(labels.NameOf(2), "ñu");
    EXPECT_EQ(labels.NameOf(3), "€ \u0081");
}

TEST_F(LabelFile, RefusesAMalformedLineByItsNumber)
{
    const struct
    {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        { "1\tuno\ndos\ttwo\n", 2,
            "Línea 2 del fichero de etiquetas: ha de empezar por el número del patrón, de 1 a "
            "400, y un tabulador" },
        { "0\tcero\n", 1, "" },
        { "401\tfuera\n", 1, "" },
        { "-1\tmenos\n", 1, "" },
        { " 1\tespacio\n", 1, "" },
        { "1 uno\n", 1, "" },
        { "99999999999999999999\tgrande\n", 1, "" },
        { "#\n1\n", 2, "Línea 2 del fichero de etiquetas: falta el nombre tras el tabulador" },
        { "1\t\tA\n", 1, "Línea 1 del fichero de etiquetas: falta el nombre tras el tabulador" },
        { "1\tuno\n\n1\totra vez\n", 3,
            "Línea 3 del fichero de etiquetas: el patrón 1 ya tiene nombre" },
        { "1\tuno\n2\tro\x1B[2Jjo\tB\n", 2,
            "Línea 2 del fichero de etiquetas: el nombre lleva un carácter de control" },
        { "1\tuno\r\tA\n", 1, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PatternLabels labels { "antes.txt", "antes.in", { "previo" } };
        const LabelFileResult result = LoadText(labels, c.text);
        EXPECT_EQ(result.line, c.line);
        EXPECT_FALSE(result.Ok());
        if (!c.message.empty()) {
            EXPECT_EQ(result.message, c.message);
        }
        // Several cases have a good line before the bad one, such as "1\tuno" before "dos\ttwo".
        // Finding "previo" untouched shows that names are not stored as they are read.
        EXPECT_EQ(labels.names, std::vector<std::string> { "previo" });
    }
}

TEST_F(LabelFile, ARefusedOrMissingFileKeepsTheLabelsHeld)
{
    FillDistinctive(*sim);
    const auto before = std::make_unique<Simulator>(*sim);
    // No line is at fault when the file cannot be found, so line stays 0.
    const LabelFileResult missing = ReadLabels(*sim, PathOf("no_hay.txt").string());
    EXPECT_EQ(missing.message, "El fichero de etiquetas no existe");
    EXPECT_EQ(missing.line, 0);
    // The first line is valid and the second is not, so a partial load would show up in the
    // comparison below.
    EXPECT_FALSE(ReadLabels(*sim, WriteFile("mal.txt", "1\tuno\nx\n")).Ok());
    ExpectSameSimulator(*before, *sim);
}

TEST_F(LabelFile, BelongsToThePatternFileUntilAnotherIsRead)
{
    // The header gives columns, rows and number of patterns: here one component and two patterns,
    // each a value followed by its type.
    const std::string patterns = WriteFile("zoo.in", "1 1 2\n0.5 0\n0.25 1\n");
    const std::string other = WriteFile("otro.in", "1 1 1\n0.5 0\n");
    const std::string labelsPath = WriteFile("zoo_labels.txt", "2\tantílope\n");
    EXPECT_EQ(LabelFileBeside(patterns), PathOf("zoo_labels.txt").string());

    sim->state.currentFile = sim->state.patternFile = patterns;
    ASSERT_EQ(ReadPatterns(*sim), 0);
    ASSERT_TRUE(ReadLabels(*sim, labelsPath).Ok());
    EXPECT_EQ(sim->labels.labelFile, labelsPath);
    EXPECT_EQ(sim->labels.NameOf(1), "antílope");

    // ReadPatterns keeps the labels when the path is the one already loaded, and drops both the
    // names and their file when it is another.
    ASSERT_EQ(ReadPatterns(*sim), 0); // the same file again keeps its names
    EXPECT_EQ(sim->labels.NameOf(1), "antílope");
    sim->state.currentFile = other;
    ASSERT_EQ(ReadPatterns(*sim), 0);
    EXPECT_TRUE(sim->labels.labelFile.empty());
    EXPECT_EQ(sim->labels.NameOf(1), "");
}

TEST_F(LabelFile, TheSampleFilesNameEveryPatternOfTheirFile)
{
    // The order matters: colores has to be last, because the two checks after the loop look at the
    // names it leaves in sim.
    for (const std::string stem : { "zoo", "colores" }) {
        SCOPED_TRACE(stem);
        const std::string patterns = std::string(NALVOR_SOURCE_DIR) + "/dat/" + stem + ".in";
        sim->state.currentFile = sim->state.patternFile = patterns;
        ASSERT_EQ(ReadPatterns(*sim), 0);
        const LabelFileResult result = ReadLabels(*sim, LabelFileBeside(patterns));
        ASSERT_TRUE(result.Ok()) << result.message;
        // An assertion that ends the test, since the loop below relies on one name for each
        // pattern. Its failures print p + 1, the number used in the label file.
        ASSERT_EQ(static_cast<int>(sim->labels.names.size()), sim->state.patternCount);
        for (int p = 0; p < sim->state.patternCount; ++p) {
            EXPECT_FALSE(sim->labels.NameOf(p).empty()) << p + 1;
        }
    }
    EXPECT_EQ(sim->labels.NameOf(0), "rojo");
    EXPECT_EQ(sim->labels.NameOf(23), "blanco");
}

} // namespace
} // namespace nalvor
