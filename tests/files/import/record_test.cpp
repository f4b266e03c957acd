// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_sink.h"
#include "files/file_test_support.h"
#include "files/import/record.h"
#include "files/import/save.h"
#include "files/import/table_import.h"
#include "files/pattern_stream.h"

#include <gtest/gtest.h>
#include <sstream>

namespace nalvor {
namespace {

// Checks the text record that an import writes along with its patterns: scalings, class letters
// and the table's origin. Import turns table text into an ImportResult, and the tests either parse
// its scalingText with ReadImportRecordText or feed a hand-made record back in as scalingFrom.
// Steps that must succeed go through Import, which fails the test on an error; the refusal test
// calls ImportRows directly so that it can look at the error. The last test works on disk, where
// the record must be found from the path of the patterns and their shape.
ImportResult Import(std::string_view text, ImportRequest request)
{
    ImportTable table;
    const TableError error =
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table);
    EXPECT_TRUE(error.Ok()) << error.message;
    // Default roles depend on the parsed table, so they can only be filled in here and not by the
    // caller. Roles that a caller does give are left untouched.
    if (request.roles.empty()) {
        request.roles = DefaultRoles(table);
    }
    ImportResult result = ImportRows(table, request);
    EXPECT_TRUE(result.error.Ok()) << result.error.message;
    return result;
}

// The row limit affects the two parts of the record differently. Scalings come from the three rows
// taken: Alcohol 12, 14, 13 gives offset 12 and divisor 2, where the fourth row's 11 would have
// given 11 and 3. Letters come from the whole table in order of first appearance, so Barbera gets
// C although its only row is left out.
TEST(ImportRecord, AnImportRecordsItsClassesAndOrigin)
{
    ImportRequest request;
    request.roles = { ColumnRole::Name, ColumnRole::Type, ColumnRole::Component, ColumnRole::Ignore,
        ColumnRole::Component };
    request.limit = { RowLimit::Kind::First, 3, 1 };
    request.table = "vinos.csv";
    const ImportResult result = Import("vino,Clase,Alcohol,nota,Color\n"
                                       "v1,Grignolino,12,x,2\n"
                                       "v2,Barolo,14,y,4\n"
                                       "v3,Grignolino,13,z,3\n"
                                       "v4,Barbera,11,w,5\n",
        request);
    EXPECT_EQ(result.scalingText,
        "componente,escala,desplazamiento,divisor\n"
        "Alcohol,range,12,2\n"
        "Color,range,2,2\n"
        "\n"
        "clase,letra\n"
        "Grignolino,A\n"
        "Barolo,B\n"
        "Barbera,C\n"
        "\n"
        "origen,valor\n"
        "tabla,vinos.csv\n"
        "codificación,utf-8\n"
        "filas,primeras 3\n"
        "columna,vino;nombre\n"
        "columna,Clase;tipo\n"
        "columna,Alcohol;componente\n"
        "columna,nota;ignorar\n"
        "columna,Color;componente\n"
        "relleno,0\n");
    ImportRecord read;
    ASSERT_TRUE(ReadImportRecordText(result.scalingText, read).Ok());
    const std::vector<std::pair<std::string, char>> classes { { "Grignolino", 'A' },
        { "Barolo", 'B' }, { "Barbera", 'C' } };
    EXPECT_EQ(read.classes, classes);
    EXPECT_EQ(read.table, "vinos.csv");
    EXPECT_EQ(read.encoding, "utf-8");
    EXPECT_EQ(read.rows, "primeras 3");
    // The size is asserted first because the next line indexes the fourth column.
    ASSERT_EQ(read.columns.size(), 5U);
    EXPECT_EQ(read.columns[3], std::make_pair(std::string("nota"), std::string("ignorar")));
}

// Each table has three rows, so a limit of three or more takes them all and the record says
// "todas", even when a sample was asked for. For the padding, 13 components need two rows of 7
// cells, 14 in all, which leaves 1; 25 need three rows of 9, 27 in all, which leaves 2.
TEST(ImportRecord, RowsAndPaddingAreSaidAsTheyWereTaken)
{
    const struct
    {
        RowLimit limit;
        int components;
        std::string rows;
        int padding; // the pattern's cells, ceil(k / rows) * rows, less k
    } cases[] = {
        { {}, 1, "todas", 0 },
        { { RowLimit::Kind::First, 2, 1 }, 12, "primeras 2", 0 },
        { { RowLimit::Kind::First, 9, 1 }, 13, "todas", 1 },
        { { RowLimit::Kind::Sample, 2, 7 }, 25, "muestra de 2, semilla 7", 2 },
        { { RowLimit::Kind::Sample, 4, 7 }, 48, "todas", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        ImportRequest request;
        request.limit = c.limit;
        request.table = "t.csv";
        const ImportResult result = Import(ComponentsTable(c.components, 3), request);
        ImportRecord read;
        ASSERT_TRUE(ReadImportRecordText(result.scalingText, read).Ok());
        EXPECT_EQ(read.rows, c.rows);
        EXPECT_EQ(read.padding, c.padding);
        EXPECT_EQ(read.scalings.size(), static_cast<std::size_t>(c.components));
        // The generated table has no type column, so no class may appear in the record.
        EXPECT_TRUE(read.classes.empty());
    }
}

TEST(ImportRecord, ReadsBackWhatItWrites)
{
    ImportRecord written;
    // This name holds both the comma that separates fields and the semicolon that separates a
    // column from its role. Reading it back needs the field quoted and the role split off at the
    // last semicolon.
    written.scalings = { { "a;b, c", ScalingMethod::ZScore, -0.5, 3 } };
    // The letters are deliberately out of order and with a gap: they belong to the record and must
    // not be renumbered on reading.
    written.classes = { { "Barolo \"viejo\", 1990", 'C' }, { "otra", 'A' } };
    written.table = "vinos, 2024.csv";
    written.encoding = "windows-1252";
    written.rows = "muestra de 100, semilla 7";
    written.columns = { { "a;b, c", "componente" }, { "", "nombre" } };
    written.padding = 0;
    ImportRecord read;
    ASSERT_TRUE(ReadImportRecordText(ImportRecordText(written), read).Ok());
    ASSERT_EQ(read.scalings.size(), 1U);
    EXPECT_EQ(read.scalings[0].name, written.scalings[0].name);
    EXPECT_EQ(read.classes, written.classes);
    EXPECT_EQ(read.table, written.table);
    EXPECT_EQ(read.encoding, written.encoding);
    EXPECT_EQ(read.rows, written.rows);
    EXPECT_EQ(read.columns, written.columns);
    EXPECT_EQ(read.padding, written.padding);

    // A record saved again in a single-byte encoding must still read, with its names turned into
    // UTF-8. The literal is broken after \xF1 because a hexadecimal escape takes in each hex digit
    // that follows, and the "a" of "al" is one.
    ImportRecord resaved;
    ASSERT_TRUE(
        ReadImportRecordText("componente,escala,desplazamiento,divisor\nTama\xF1o,none,0,1\n\n"
                             "clase,letra\nSe\xF1"
                             "al,A\n",
            resaved)
            .Ok());
    EXPECT_EQ(resaved.scalings.at(0).name, "Tamaño");
    EXPECT_EQ(resaved.classes.at(0).first, "Señal");

    // An origin key that the reader does not know, here "hoja", is passed over, and the keys after
    // it still count. The classes section may be absent too.
    ImportRecord later;
    ASSERT_TRUE(ReadImportRecordText("componente,escala,desplazamiento,divisor\na,none,0,1\n\n"
                                     "origen,valor\ntabla,t.csv\nhoja,2\nrelleno,3\n",
        later)
                    .Ok());
    EXPECT_EQ(later.table, "t.csv");
    EXPECT_EQ(later.padding, 3);
}

TEST(ImportRecord, RefusesADamagedRecordAndKeepsTheOldOne)
{
    const std::string components = "componente,escala,desplazamiento,divisor\na,range,0,1\n\n";
    const std::string origin = components + "origen,valor\n";
    const struct
    {
        std::string text;
        int line;
        int column;
    } damaged[] = {
        { components + "clase,letra\nBarolo,H\n", 5, 2 },
        { components + "clase,letra\nBarolo,AB\n", 5, 2 },
        { components + "clase,letra\n,A\n", 5, 1 },
        { components + "clase,letra\nBarolo,A\nBarolo,B\n", 6, 1 },
        { components + "clase,letra\nBarolo,A\nOtra,A\n", 6, 2 },
        { components + "clase,letra\nBarolo\n", 5, 1 },
        { components + "clase,letra\nBarolo,A\n\nclase,letra\nOtra,B\n", 7, 1 },
        { origin + "filas,algunas\n", 5, 2 },
        { origin + "filas,primeras 0\n", 5, 2 },
        { origin + "filas,\"muestra de 3, semilla\"\n", 5, 2 },
        { origin + "columna,a\n", 5, 2 },
        { origin + "columna,a;otro\n", 5, 2 },
        { origin + "relleno,-1\n", 5, 2 },
        { origin + "relleno,48\n", 5, 2 },
        { origin + "tabla\n", 5, 1 },
        { origin + "columna,a;componente\ncolumna,b;componente\n", 6, 0 },
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        // Each damaged text starts with a valid scaling for "a". A reader that filled its output
        // while parsing would leave that scaling here, or lose the old table name, so both are
        // checked after the refusal.
        ImportRecord kept;
        kept.table = "antes.csv";
        const TableError error = ReadImportRecordText(c.text, kept);
        EXPECT_FALSE(error.Ok());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(kept.table, "antes.csv");
        EXPECT_TRUE(kept.scalings.empty());
    }
}

// The type codes of the pattern file, as the program reads them.
std::vector<int> TypesRead(const ImportResult& result)
{
    Simulator sim;
    std::istringstream in(result.patternText);
    EXPECT_EQ(LoadPatterns(sim, in), 0) << result.patternText;
    // Only the first patternCount entries belong to patterns that were read, so the copy stops
    // there.
    return { sim.patternSet.patternTypes.begin(),
        sim.patternSet.patternTypes.begin() + sim.state.patternCount };
}

// Known classes keep their letters whatever the order of the rows: Grignolino comes first in the
// first table yet stays B, code 1. A new type takes the first free letter, so Nuevo fills the gap
// at B between A and C, and Barolo stays in the written record although no row has it. With no
// known classes, letters follow first appearance, and newTypes is not needed.
TEST(ImportRecord, ATableImportedWithAScalingKeepsItsClassesLetters)
{
    using Classes = std::vector<std::pair<std::string, char>>;
    const Classes wines { { "Barolo", 'A' }, { "Grignolino", 'B' } };
    const struct
    {
        Classes known;
        std::string types; // one row per type, x = 1
        bool newTypes;
        std::vector<int> codes;
        Classes written;
    } cases[] = {
        { wines, "Grignolino,Barolo,Grignolino", false, { 1, 0, 1 }, wines },
        { wines, "Grignolino,Nebbiolo", true, { 1, 2 },
            { { "Barolo", 'A' }, { "Grignolino", 'B' }, { "Nebbiolo", 'C' } } },
        { { { "Barolo", 'A' }, { "Otra", 'C' } }, "Nuevo,Otra", true, { 1, 2 },
            { { "Barolo", 'A' }, { "Nuevo", 'B' }, { "Otra", 'C' } } },
        { {}, "Grignolino,Barolo", false, { 0, 1 }, { { "Grignolino", 'A' }, { "Barolo", 'B' } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        std::string text = "x,Clase\n";
        // On the last type find returns npos; the length npos - at is then huge, substr cuts it at
        // the end of the string, and setting at to npos ends the loop.
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t comma = c.types.find(',', at);
            text += "1," + c.types.substr(at, comma - at) + '\n';
            at = comma == std::string::npos ? comma : comma + 1;
        }
        ImportRequest request;
        request.roles = { ColumnRole::Component, ColumnRole::Type };
        // The offset 0 and divisor 1 leave x as it is, so the cases differ only in their classes.
        request.scalingFrom = ImportRecord { { { "x", ScalingMethod::None, 0, 1 } }, c.known };
        request.newTypes = c.newTypes;
        const ImportResult result = Import(text, request);
        EXPECT_EQ(TypesRead(result), c.codes);
        EXPECT_EQ(result.record.classes, c.written);
    }
}

TEST(ImportRecord, RefusesATypeThatTheScalingFileDoesNotName)
{
    ImportTable table;
    ASSERT_TRUE(ReadImportTable("x;Clase\n1;Barolo\n2;Nebbiolo\n", EncodingChoice::Automatic,
        std::nullopt, std::nullopt, table)
                    .Ok());
    ImportRequest request;
    request.roles = { ColumnRole::Component, ColumnRole::Type };
    request.scalingFrom = ImportRecord { { { "x", ScalingMethod::None, 0, 1 } },
        { { "Barolo", 'A' }, { "Grignolino", 'B' } } };
    const ImportResult result = ImportRows(table, request);
    EXPECT_EQ(result.error.line, 3);
    EXPECT_EQ(result.error.column, 2);
    EXPECT_EQ(result.error.message,
        "el tipo «Nebbiolo» no está en el fichero de escala, que da A Barolo, B Grignolino");
    EXPECT_EQ(result.unknownType, "Nebbiolo");
    EXPECT_TRUE(result.patternText.empty());
}

using ImportRecordFile = FileTest;

// A record counts as belonging to the patterns only when its components fit their shape. Two
// components match 2 by 1 but not 3 by 1, and before the save there is nothing to find.
TEST_F(ImportRecordFile, IsFoundBesideThePatternsOfItsShape)
{
    const ImportResult result = Import("Clase,x,y\nuno,1,2\ndos,3,5\n",
        { { ColumnRole::Type, ColumnRole::Component, ColumnRole::Component }, ScalingMethod::None,
            std::nullopt, {}, "datos.csv" });
    const ImportFiles files = ImportFilesFor(PathOf("datos.in").string());
    EXPECT_FALSE(ImportRecordBeside(files.patterns, 2, 1));
    DiskFileSink disk;
    // SaveImport returns a failure if there is one, so an empty result means success.
    ASSERT_FALSE(SaveImport(result, files, disk));
    const std::optional<ImportRecord> record = ImportRecordBeside(files.patterns, 2, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->table, "datos.csv");
    const std::vector<std::pair<std::string, char>> classes { { "uno", 'A' }, { "dos", 'B' } };
    EXPECT_EQ(record->classes, classes);
    EXPECT_FALSE(ImportRecordBeside(files.patterns, 3, 1));
    EXPECT_FALSE(ImportRecordBeside("", 2, 1));
}

} // namespace
} // namespace nalvor
