// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "commands/fields/import_values.h"
#include "files/import/record.h"

#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Checks the import of spreadsheet tables, from the choice of file to the loaded patterns. A test
// writes a table into its folder, scripts the import dialog with functions that edit or refuse the
// proposed values, and runs ImportDataCommand. A refused import shows a message and opens the
// dialog again, so such tests script a second answer that cancels. This sample has a byte order
// mark, semicolons, decimal commas, an unnamed first column and one empty cell, for flor 2.
constexpr std::string_view kSpanishExport = "\xEF\xBB\xBF;largo;ancho;especie\r\n"
                                            "flor 1;5,1;3,5;setosa\r\n"
                                            "flor 2;4,9;;setosa\r\n"
                                            "flor 3;7;3,2;versicolor\r\n";

class ImportCommand : public CommandTest
{
protected:
    // Initialised anew for each test, after the base class, whose folder Write needs.
    std::string table = Write("hoja.csv", kSpanishExport);

    std::string Write(const std::string& name, std::string_view text) const
    {
        const std::string path = PathInFolder(name);
        // Binary mode keeps the line endings and bytes as given on every platform. The temporary
        // stream closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives entries in no specified order, so they are sorted to make
        // listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ImportCommand, ImportsTheTableAndReadsItsPatternsAndNames)
{
    ui.fileAnswers = { table };
    ImportDialogValues shown;
    // Copies the values before changing them, so shown holds what the dialog proposed. The fourth
    // column, especie, holds words and would be refused as a component, so it becomes the type.
    dialogs.importAnswers = { [&shown](ImportDialogValues& values) {
        shown = values;
        values.roles[3] = ColumnRole::Type;
        return true;
    } };
    ImportDataCommand(*sim, ui, dialogs);
    EXPECT_EQ(shown.table.delimiter, ';');
    EXPECT_TRUE(shown.table.decimalComma);
    EXPECT_EQ(shown.roles.front(), ColumnRole::Name);
    EXPECT_EQ(shown.patternFile, PathInFolder("hoja.in"));
    EXPECT_EQ(ui.events, (Events { "file: Importar datos de una hoja de cálculo" }));
    EXPECT_EQ(state.lastError, 0);
    EXPECT_EQ(state.patternsLoaded, 1);
    EXPECT_EQ(state.patternFile, PathInFolder("hoja.in"));
    EXPECT_EQ(state.patternCount, 3);
    EXPECT_EQ(state.inputCols, 2);
    // Types are numbered from 0 in order of appearance: setosa is 0 and versicolor, first met in
    // the third row, is 1.
    EXPECT_EQ(sim->patternSet.patternTypes[2], 1);
    // The empty ancho of flor 2 is stored as a value above the threshold, which is how a missing
    // component is marked.
    EXPECT_GT(sim->patternSet.patterns[1][1][0], state.missingAbove);
    EXPECT_EQ(sim->labels.NameOf(2), "flor 3");
    EXPECT_EQ(Listing(),
        (std::vector<std::string> { "hoja.csv", "hoja.in", "hoja_escala.csv", "hoja_labels.txt" }));
    EXPECT_EQ(ui.statuses,
        (std::vector<std::string> { "Tabla importada en «" + PathInFolder("hoja.in")
            + "», con hoja_escala.csv y hoja_labels.txt junto a él" }));
}

TEST(ImportValues, ASeparatorIsSuggestedByTheFirstLineWhenAnotherSplitsIt)
{
    const struct
    {
        std::string_view text;
        char readWith;
        // No value means nothing better was found. Only the first line counts, so "sola" gets no
        // suggestion despite the semicolons below it. Another separator must also split that line
        // further than the current one: "a,b;c,d" read with a semicolon has two fields, and a
        // comma would give three.
        std::optional<char> suggested;
    } cases[] = {
        { ";largo;ancho\n1,5;2\n", ',', ';' },
        { "a\tb\tc;d\n", ',', '\t' },
        { "a,b;c,d\n", ';', ',' },
        { "a,b,c\n", ',', std::nullopt },
        { "sola\n1;2;3\n", ',', std::nullopt },
        { "", ',', std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SuggestedDelimiter(c.text, c.readWith), c.suggested);
    }
}

TEST_F(ImportCommand, ATableReadAsOneColumnIsRefusedWithTheSeparatorToTry)
{
    const std::string semicolons = Write("puntoycoma.csv", "a;b;c\n1;2;3\n");
    ui.fileAnswers = { semicolons };
    dialogs.importAnswers = { [](ImportDialogValues& values) {
                                 // Plays a user who picks the comma by hand: the text is read
                                 // again and each line becomes a single field, such as "a;b;c".
                                 EXPECT_TRUE(ReadImportTable(values.text, EncodingChoice::Automatic,
                                     ',', std::nullopt, values.table)
                                                 .Ok());
                                 // The proposed roles were for three columns and the table now has
                                 // one, so they have to be worked out again to match.
                                 values.roles = DefaultRoles(values.table);
                                 return true;
                             },
        [](ImportDialogValues&) { return false; } };
    ImportDataCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events,
        (Events { "file: Importar datos de una hoja de cálculo",
            "message: «" + semicolons
                + "», línea 2, columna 1: la columna «a;b;c» no es numérica: la celda «1;2;3» no "
                  "es un número; dele el papel de tipo o de nombre, o ignórela. La tabla se lee "
                  "como una sola columna: pruebe el separador de campos «Punto y coma»." }));
}

TEST_F(ImportCommand, TooManyRowsAreRefusedInTheDialogsWords)
{
    std::string text = "x\n";
    // The bound is inclusive, so this writes one row more than the limit: 401 data rows under the
    // header x.
    for (int r = 0; r <= kMaxPatterns; ++r) {
        text += std::to_string(r) + "\n";
    }
    const std::string many = Write("muchas.csv", text);
    ui.fileAnswers = { many };
    dialogs.importAnswers = { [](ImportDialogValues& values) {
                                 // Turns off the row limit, so that the whole table reaches the
                                 // check that refuses it.
                                 values.limit = { RowLimit::Kind::None, 0, 1 };
                                 return true;
                             },
        [](ImportDialogValues&) { return false; } };
    ImportDataCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events,
        (Events { "file: Importar datos de una hoja de cálculo",
            "message: «" + many
                + "»: la tabla tiene 401 filas y un fichero de patrones admite 400: elija en "
                  "«Filas que se importan» las primeras o una muestra al azar" }));
    // The status bar reports only a finished import.
    EXPECT_TRUE(ui.statuses.empty());
}

// As Spanish Excel saves it: Windows-1252; the names and the components keep their accents.
TEST_F(ImportCommand, ReadsAWindows1252TableWithItsNamesAndComponents)
{
    // The literal is split after \xF1 where the next letter is an a, because a hex escape takes in
    // as many hex digits as follow and would swallow it. The o of "A\xF1o" is no hex digit, so it
    // needs no split.
    const std::string wines = Write("vinos.csv",
        "Nombre;A\xF1o;Clase\r\nVi\xF1"
        "a;1,5;Se\xF1"
        "al\r\nPe\xF1"
        "a;2;Ruido\r\n");
    ui.fileAnswers = { wines };
    ImportDialogValues shown;
    dialogs.importAnswers = { [&shown](ImportDialogValues& values) {
        shown = values;
        values.roles = { ColumnRole::Name, ColumnRole::Component, ColumnRole::Type };
        return true;
    } };
    ImportDataCommand(*sim, ui, dialogs);
    EXPECT_EQ(shown.table.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(state.patternsLoaded, 1);
    // The file holds ñ as the single byte F1; names, components and classes must all come out in
    // UTF-8.
    EXPECT_EQ(sim->labels.NameOf(1), "Peña");
    EXPECT_EQ(sim->labels.components, std::vector<std::string> { "Año" });
    const std::optional<ImportRecord> record = ImportRecordBeside(PathInFolder("vinos.in"), 1, 1);
    // Stops the test if no record was found, since the lines below dereference it.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->table, "vinos.csv");
    EXPECT_EQ(record->encoding, "windows-1252");
    // Classes get letters in the order in which they first appear in the table, not
    // alphabetically: Señal comes before Ruido.
    EXPECT_EQ(record->classes,
        (std::vector<std::pair<std::string, char>> { { "Señal", 'A' }, { "Ruido", 'B' } }));
}

TEST_F(ImportCommand, ARefusedImportSaysWhyReopensTheDialogAndWritesNothing)
{
    const std::string damaged = Write("rota.csv", "a,b\n1,\"2\n");
    const struct
    {
        const char* name;
        std::string file;
        // How often the dialog opens: 2 when an accepted import is refused and the dialog returns,
        // 0 when the table cannot be read and there is nothing to show.
        int dialogs;
        Events events;
        std::string patternFile = {}; // as the dialog changes it, when it does
    } cases[] = {
        { "a column that is no number", table, 2,
            { "file: Importar datos de una hoja de cálculo",
                "message: «" + table
                    + "», línea 2, columna 4: la columna «especie» no es numérica: la celda "
                      "«setosa» no es un número; dele el papel de tipo o de nombre, o ignórela" } },
        { "a quote left open", damaged, 0,
            { "file: Importar datos de una hoja de cálculo",
                "message: «" + damaged
                    + "», línea 2, columna 2: unas comillas se abren y no se cierran" } },
        { "no table", PathInFolder("falta.csv"), 0,
            { "file: Importar datos de una hoja de cálculo",
                "message: No se puede leer la tabla «" + PathInFolder("falta.csv") + "»" } },
        { "a folder that is not there", table, 2,
            { "file: Importar datos de una hoja de cálculo",
                "message: No se puede grabar «" + PathInFolder("no/hay.in")
                    + "»: No existe el fichero o el directorio; elija otro nombre o carpeta" },
            PathInFolder("no/hay.in") },
    };
    // Taken after rota.csv is written, so it already includes both input tables and a difference
    // can only come from an import.
    const std::vector<std::string> before = Listing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        dialogs.opened.clear();
        ui.fileAnswers = { c.file };
        const auto accept = [&c](ImportDialogValues& values) {
            // Only the case with the absent folder sets a pattern file. It also makes especie the
            // type, or the import would be refused for that column before it tried to write.
            if (!c.patternFile.empty()) {
                values.roles[3] = ColumnRole::Type;
                values.patternFile = c.patternFile;
            }
            return true;
        };
        // The first answer accepts and the second cancels, which ends the reopening. Cases that
        // fail before the dialog use neither, so both are replaced on each round.
        dialogs.importAnswers = { accept, [](ImportDialogValues&) { return false; } };
        ImportDataCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(dialogs.opened.size(), static_cast<std::size_t>(c.dialogs));
        EXPECT_EQ(state.patternsLoaded, 0);
        // Holds for the failed write too: no scale or label file may stay behind when the pattern
        // file cannot be written.
        EXPECT_EQ(Listing(), before);
    }
}

} // namespace
} // namespace nalvor
