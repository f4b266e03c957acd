// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/cli_io.h"
#include "cli_program_fixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nalvor::test {
namespace {

// As a Spanish spreadsheet saves a sheet as CSV: a byte order mark, semicolons, decimal commas,
// CR LF, the names first under an empty header, and an empty cell.
constexpr std::string_view kSpanishExport = "\xEF\xBB\xBF\"\";\"largo\";\"ancho\";\"especie\"\r\n"
                                            "\"flor 1\";5,1;3,5;\"setosa\"\r\n"
                                            "\"flor 2\";4,9;;\"setosa\"\r\n"
                                            "\"flor 3\";7;3,2;\"versicolor\"\r\n"
                                            "\"flor 4\";6,4;3,2;\"versicolor\"\r\n"
                                            "\"flor 5\";6,3;3,3;\"virginica\"\r\n";

// As an English spreadsheet or R's write.csv saves it.
constexpr std::string_view kCommaExport = "largo,ancho,especie\n5.1,3.5,setosa\n7,3.2,versicolor\n"
                                          "6.3,NA,virginica\n4.9,3,setosa\n";

using CliImport = CliProgramTest;

// Names of the entries directly inside the folder. They are sorted because directory_iterator
// gives no fixed order, and two listings are compared as vectors. Only names are taken, so a
// changed content under the same name does not show.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Takes each table through the chain import, train and winners, so the pattern file is judged by
// the commands that read it and not only by what import reports about it.
TEST_F(CliImport, ImportsSpreadsheetExportsIntoFilesThatTrain)
{
    // `labels` tells whether the table has a column of names. Only the Spanish one has it: its
    // first column stands under an empty header and is taken for the names without a --name
    // option.
    const struct
    {
        std::string_view text;
        std::string delimiter;
        std::string decimal;
        std::size_t rows;
        bool labels;
    } cases[] = {
        { kSpanishExport, ";", ",", 5, true },
        { kCommaExport, ",", ".", 4, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delimiter);
        const std::string table = WriteText("hoja.csv", c.text);
        std::vector<std::string> words { "import", table, "-o", PathOf("flores.in"), "--type",
            "especie", "--json" };
        const CliRun run = Run(words);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json found = nlohmann::json::parse(run.out);
        EXPECT_EQ(found["delimiter"], c.delimiter);
        EXPECT_EQ(found["decimal"], c.decimal);
        // Giving especie the role of type, with the names set apart, leaves largo and ancho as
        // components in both tables.
        EXPECT_EQ(found["components"].size(), 2U);
        EXPECT_EQ(found["components"][0]["name"], "largo");
        // One in each table: the empty ancho of flor 2 in the first, the NA in the second.
        EXPECT_EQ(found["missingCells"], 1);
        EXPECT_EQ(found["types"][0]["value"], "setosa");
        // Setosa has two rows in both tables, flor 1 and flor 2 in the first, and the first and
        // last rows in the second.
        EXPECT_EQ(found["types"][0]["count"], 2);
        EXPECT_EQ(found["types"].size(), 3U);
        EXPECT_EQ(found["nameColumn"].is_null(), !c.labels);
        EXPECT_EQ(std::filesystem::exists(PathOf("flores_labels.txt")), c.labels);

        const CliRun train = Run({ "train", PathOf("flores.in"), "-o", PathOf("flores.w"), "--map",
            "4x4", "--seed", "3" });
        ASSERT_EQ(train.exitCode, 0) << train.err;
        std::vector<std::string> winners { "winners", PathOf("flores.in"), PathOf("flores.w"),
            "--json" };
        if (c.labels) {
            // The names file is passed only when the import wrote one.
            winners.insert(winners.end(), { "--labels", PathOf("flores_labels.txt") });
        }
        const CliRun listed = Run(winners);
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        const nlohmann::json patterns = nlohmann::json::parse(listed.out)["patterns"];
        ASSERT_EQ(patterns.size(), c.rows);
        if (c.labels) {
            // Names are matched to patterns by position, so the fifth pattern must carry the name
            // of the fifth data row.
            EXPECT_EQ(patterns[4]["name"], "flor 5");
        }
        // The next case writes to the same output name, so it must not start with this case's
        // names file in place. Removing a file that does not exist is no error here.
        std::filesystem::remove(PathOf("flores_labels.txt"));
    }
}

// Each line is looked for on its own, so the order of the report is not fixed by this test. The
// type column is given as 4, counting from 1 and including the names column with the empty header.
TEST_F(CliImport, PrintsWhatItFoundUnlessQuiet)
{
    const std::string table = WriteText("hoja.csv", kSpanishExport);
    const CliRun run = Run({ "import", table, "-o", PathOf("flores.in"), "--type", "4" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string_view line : {
             "Separador: punto y coma; decimales con coma\n",
             "Filas: 5 leídas, 5 grabadas como patrones\n",
             "Componentes: 2 (patrones de 2 x 1): largo, ancho\n",
             "Tipos (columna «especie»): A setosa 2, B versicolor 2, C virginica 1\n",
             "Celdas que faltan: 1\n",
             "Escala: range\n",
         }) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    // The same output is imported over again, this time with especie ignored and so with no type
    // column. Success must leave standard output empty.
    const CliRun quiet =
        Run({ "import", table, "-o", PathOf("flores.in"), "--ignore", "especie", "--quiet" });
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
}

// Every refusal is checked for its exit code, its text and a folder that holds the same names as
// before. Exit code 1 stands for trouble with a table or file, 2 for wrong options.
TEST_F(CliImport, RefusedImportsWriteNothingAndSayWhere)
{
    std::string many = "v\n";
    // 401 rows, one more than a pattern file admits, so that the limit itself is what refuses the
    // table.
    for (int r = 0; r < 401; ++r) {
        many += std::to_string(r) + "\n";
    }
    WriteText("muchas.csv", many);
    WriteText("hoja.csv", kCommaExport);
    WriteText("comillas.csv", "a,b\n1,\"2\n");
    WriteText("escala_mala.csv", "componente,escala,desplazamiento,divisor\nlargo,log,0,1\n");
    // The `a` is written as \x61 because a hex escape takes in every hex digit that follows: \xF1
    // and a plain `a` would be read as one escape. The lone F1 byte makes the text invalid as
    // UTF-8.
    WriteText("w1252.csv", "largo;especie\n1;Se\xF1\x61l\n");
    WriteText("cabecera.csv", "largo,ancho\r\n");
    // 1e400 is beyond the largest double, about 1.8e308, so the cell itself is refused, with its
    // own line and column.
    WriteText("enorme.csv", "largo,ancho\n1e400,1\n2,3\n");
    // Here each value fits in a double but the scaling does not: the range would be 2e308, and the
    // squares that a zscore needs are far larger still. The message therefore points at the
    // column's header, 1:1, and not at a cell.
    WriteText("extremos.csv", "largo,ancho\n1e308,1\n-1e308,3\n");
    // Two columns share a name, which does no harm until an option refers to it by that name.
    WriteText("repetida.csv", "clase,clase,largo\nx,a,1\ny,b,2\n");
    // The string is split after \x01 because the `d` of dos would otherwise be read as part of the
    // escape. The message shows the control character as a question mark.
    WriteText("control.csv",
        ",largo\nuno\x01"
        "dos,1\ntres,2\n");
    // 5000 bytes is over the 4096 that a line of a names file admits.
    WriteText("larga.csv", ",largo\n" + std::string(5000, 'n') + ",1\ntres,2\n");
    WriteText("puntoycoma.csv", "a;b;c\n1;2;x\n");
    const struct
    {
        std::vector<std::string> words;
        int exitCode;
        std::string message;
    } cases[] = {
        { { "import", "cabecera.csv", "-o", "p.in" }, 1,
            "nalvor-cli: cabecera.csv:1: la tabla no tiene ninguna fila de datos bajo la "
            "cabecera\n" },
        { { "import", "enorme.csv", "-o", "p.in" }, 1,
            "nalvor-cli: enorme.csv:2:1: la celda «1e400» de la columna «largo» está fuera del "
            "intervalo de los reales\n" },
        { { "import", "extremos.csv", "-o", "p.in", "--scale", "zscore" }, 1,
            "nalvor-cli: extremos.csv:1:1: los valores de la columna «largo» son tan grandes que "
            "su escala zscore no cabe en los reales; escálelos antes o use otra escala\n" },
        { { "import", "extremos.csv", "-o", "p.in" }, 1,
            "nalvor-cli: extremos.csv:1:1: los valores de la columna «largo» son tan grandes que "
            "su escala range no cabe en los reales; escálelos antes o use otra escala\n" },
        { { "import", "repetida.csv", "-o", "p.in", "--type", "clase" }, 1,
            "nalvor-cli: repetida.csv:1: --type: hay 2 columnas «clase»; nómbrela por su "
            "número, desde 1\n" },
        { { "import", "control.csv", "-o", "p.in" }, 1,
            "nalvor-cli: control.csv:2:1: el nombre «uno?dos» lleva un carácter de control, que "
            "un fichero de nombres no admite\n" },
        { { "import", "larga.csv", "-o", "p.in" }, 1,
            "nalvor-cli: larga.csv:2:1: el nombre tiene 5000 bytes y una línea de un fichero de "
            "nombres admite 4096\n" },
        { { "import", "hoja.csv", "-o", "p.in" }, 1,
            "nalvor-cli: hoja.csv:2:3: la columna «especie» no es numérica: la celda «setosa» no "
            "es un número; dele el papel de tipo o de nombre, o ignórela\n" },
        { { "import", "hoja.csv", "-o", "p.in", "--type", "clase" }, 1,
            "nalvor-cli: hoja.csv:1: --type: no hay ninguna columna «clase»\n" },
        { { "import", "hoja.csv", "-o", "p.in", "--type", "especie", "--ignore", "ancho,especie" },
            1, "nalvor-cli: hoja.csv:1: --type: la columna «especie» ya tiene otro papel\n" },
        { { "import", "muchas.csv", "-o", "p.in" }, 1,
            "nalvor-cli: muchas.csv: la tabla tiene 401 filas y un fichero de patrones admite "
            "400: tome una muestra o las primeras filas (--sample N o --first N)\n" },
        { { "import", "puntoycoma.csv", "-o", "p.in", "--delimiter", "," }, 1,
            "nalvor-cli: puntoycoma.csv:2:1: la columna «a;b;c» no es numérica: la celda «1;2;x» "
            "no es un número; dele el papel de tipo o de nombre, o ignórela. La tabla se lee "
            "como una sola columna: pruebe --delimiter ';'\n" },
        { { "import", "comillas.csv", "-o", "p.in" }, 1,
            "nalvor-cli: comillas.csv:2:2: unas comillas se abren y no se cierran\n" },
        { { "import", "hoja.csv", "-o", "p.in", "--ignore", "especie", "--scaling-from",
              "escala_mala.csv" },
            1,
            "nalvor-cli: escala_mala.csv:2:2: fichero de escala: la escala ha de ser range, "
            "zscore o none\n" },
        { { "import", "falta.csv", "-o", "p.in" }, 1,
            "nalvor-cli: falta.csv: No se puede leer el fichero: No existe el fichero o el "
            "directorio\n" },
        { { "import", "hoja.csv", "-o", "hoja.in" }, 1, "" },
        { { "import", "w1252.csv", "-o", "p.in", "--type", "especie", "--encoding", "utf-8" }, 1,
            "nalvor-cli: w1252.csv:2: la tabla no está en UTF-8: el byte 0xF1 de esta línea no lo "
            "es; elija otra codificación\n" },
        { { "import", "hoja.csv", "-o", "p.in", "--new-types" }, 2,
            "--new-types solo sirve con --scaling-from" },
        { { "import", "hoja.csv", "-o", "p.in", "--encoding", "latin1" }, 2,
            "--encoding: «latin1» no es auto, utf-8, windows-1252 ni utf-16" },
        { { "import", "hoja.csv", "-o", "p.in", "--sample", "401" }, 2,
            "--sample: 401 fuera de límites" },
        { { "import", "hoja.csv", "-o", "p.in", "--first", "3", "--sample", "3" }, 2,
            "--sample y --first no van juntas" },
        { { "import", "hoja.csv", "-o", "p.in", "--scale", "log" }, 2,
            "--scale: «log» no es range, zscore ni none" },
        { { "import", "hoja.csv", "-o", "p.in", "--delimiter", "|" }, 2,
            "--delimiter: «|» no es , ni ; ni tab" },
    };
    // Taken after all the tables are written, so that any new name is something an import left
    // behind. This covers the files written beside the patterns as well as p.in.
    const std::vector<std::string> before = Listing(PathOf(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.message);
        std::vector<std::string> words;
        for (const std::string& word : c.words) {
            // A word with a dot is taken for a file name and gets the folder in front. An option's
            // value with a dot in it, such as 0.5, would be turned into a path too, so it cannot
            // be used in this table as it stands.
            words.push_back(word.find('.') != std::string::npos ? PathOf(word) : word);
        }
        CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string folder = PathOf("");
        // Takes out every occurrence of the folder, since a message may name more than one path.
        // Each pass shortens the text, so the loop ends, provided that the folder's text is not
        // empty.
        for (std::size_t at; (at = run.err.find(folder)) != std::string::npos;) {
            run.err.erase(at, folder.size());
        }
        // Refusals with code 1 are compared from their first character, program name and position
        // included. Those with code 2 need only contain the fragment.
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << run.err;
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        EXPECT_EQ(Listing(PathOf("")), before);
    }
}

TEST_F(CliImport, ATableOnStandardInputIsHeldToTheNamedTablesLimit)
{
    // One byte over 64 MiB, as a file and as a stream that would otherwise be read to its end.
    CliSetup stream;
    // The header and its line end are 2 bytes and the single cell is 67108863, which makes
    // 67108865, one more than 64 x 1024 x 1024.
    stream.input = "v\n" + std::string(std::size_t { 64 } * 1024 * 1024 - 1, '1');
    WriteText("grande.csv", stream.input);
    for (const bool standardInput : { true, false }) {
        SCOPED_TRACE(standardInput);
        // Only the first form is given the setup with the input; the other reads the same bytes
        // from the file.
        const CliRun run = standardInput
            ? Run({ "import", "-", "-o", PathOf("p.in") }, stream)
            : Run({ "import", PathOf("grande.csv"), "-o", PathOf("p.in") });
        EXPECT_EQ(run.exitCode, 1);
        // The search starts at the colon, after the name of the source, because that name differs
        // between the two runs while the rest of the message must not.
        EXPECT_NE(run.err.find(": No se puede leer el fichero: pasa de 64 MiB, lo más que se "
                               "importa\n"),
            std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(PathOf("p.in")));
    }
}

// As Spanish Excel saves "CSV": Windows-1252, semicolons, decimal commas, a missing cell.
constexpr std::string_view kWindows1252Export = "Nombre;Categor\xED"
                                                "a;Peso;Tama\xF1o\r\n"
                                                "\xD1"
                                                "and\xFA;Se\xF1"
                                                "al;1,5;2\r\n"
                                                "Ping\xFCino;Ruido;2,5;\r\n"
                                                "Cig\xFC"
                                                "e\xF1"
                                                "a;Se\xF1"
                                                "al;3;4,5\r\n";

// No encoding is given in the first run, so it must be found from the bytes. The second states it
// and names the columns by number, and both must reach the same types.
TEST_F(CliImport, ReadsAWindows1252TableAndWritesUtf8)
{
    const std::string table = WriteText("animales.csv", kWindows1252Export);
    const CliRun run = Run({ "import", table, "-o", PathOf("animales.in"), "--type", "Categoría",
        "--name", "Nombre", "--json" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json found = nlohmann::json::parse(run.out);
    EXPECT_EQ(found["encoding"], "windows-1252");
    EXPECT_EQ(found["decimal"], ",");
    // The option arrives in UTF-8 while the table's header holds the single byte ED for its
    // accented letter. They match only if the header is decoded before the names are compared.
    EXPECT_EQ(found["typeColumn"], "Categoría");
    EXPECT_EQ(found["types"][0]["value"], "Señal");
    // Components are counted without the name and type columns, so Peso is 0 and Tamaño is 1.
    EXPECT_EQ(found["components"][1]["name"], "Tamaño");
    EXPECT_EQ(found["missingCells"], 1);
    // Each line holds the row's number from 1, a tab and the name, now in UTF-8.
    EXPECT_EQ(ReadText(PathOf("animales_labels.txt")), "1\tÑandú\n2\tPingüino\n3\tCigüeña\n");
    const std::string scaling = ReadText(PathOf("animales_escala.csv"));
    // Tamaño has the values 2 and 4,5 and one missing cell, which takes no part in the range: the
    // offset is the minimum, 2, and the divisor 4.5 - 2 = 2.5. The figures are written with a
    // decimal point although the table uses commas.
    for (const std::string_view line : { "Tamaño,range,2,2.5\n", "Señal,A\nRuido,B\n",
             "codificación,windows-1252\n", "columna,Categoría;tipo\n" }) {
        EXPECT_NE(scaling.find(line), std::string::npos) << line << scaling;
    }
    const CliRun said = Run({ "import", table, "-o", PathOf("animales.in"), "--type", "2", "--name",
        "1", "--encoding", "windows-1252" });
    ASSERT_EQ(said.exitCode, 0) << said.err;
    // Without --json the report is plain text, and the encoding is its first line.
    EXPECT_EQ(said.out.substr(0, said.out.find('\n')), "Codificación: Windows-1252");
    EXPECT_NE(
        said.out.find("Tipos (columna «Categoría»): A Señal 2, B Ruido 1\n"), std::string::npos)
        << said.out;
}

// In the program's own process: a file name of other bytes than UTF-8 reaches it unchanged.
TEST_F(CliImport, JsonRefusesAFileNameThatIsNotUtf8AndWritesNothing)
{
    const std::string table = WriteText("animales.csv", kWindows1252Export);
    const std::vector<std::string> before = Listing(PathOf(""));
    // The output name holds the lone byte F1, which is not valid UTF-8 and so cannot stand in a
    // JSON document that names the files written.
    const std::vector<std::string> words { "import", table, "-o", PathOf("\xF1u.in"), "--name", "1",
        "--type", "2", "--json" };
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err, false };
    EXPECT_EQ(RunCli(words, io), kExitFileError);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
        "nalvor-cli: la salida --json solo puede llevar textos en UTF-8 y un nombre de fichero no "
        "lo está: no se ha grabado nada; cambie el nombre o deje --json\n");
    // The refusal must come before any file is written, since the document could no longer report
    // it.
    EXPECT_EQ(Listing(PathOf("")), before);

    // The same import without --json succeeds, which shows that the file name is refused for the
    // document's sake alone. It shares `io` with the first run, so the exact comparisons of `out`
    // and `err` have to stay above it.
    const std::vector<std::string> plain { "import", table, "-o", PathOf("\xF1u.in"), "--name", "1",
        "--type", "2", "--quiet" };
    EXPECT_EQ(RunCli(plain, io), kExitOk) << err.str();
    EXPECT_TRUE(std::filesystem::exists(PathOf("\xF1u.in")));
}

// Training fixes Barolo as A and Grignolino as B, written as 0 and 1 in the pattern file. Later
// tables read with that scaling file must keep these letters whatever order their own rows come
// in.
TEST_F(CliImport, ATestTableKeepsTheTrainingTablesLetters)
{
    const std::string training =
        WriteText("vinos.csv", "Vino;Clase;Alcohol\nv1;Barolo;14\nv2;Grignolino;12\n");
    ASSERT_EQ(
        Run({ "import", training, "-o", PathOf("vinos.in"), "--type", "Clase", "--name", "Vino" })
            .exitCode,
        0);
    const std::string scaling = PathOf("vinos_escala.csv");
    // Each call writes prueba.csv anew and imports it to the same prueba.in, so the checks after a
    // call see the last successful import. `more` is for options beyond the common ones.
    const auto importTest = [&](std::string_view rows, std::vector<std::string> more) {
        const std::string test =
            WriteText("prueba.csv", "Vino;Clase;Alcohol\n" + std::string(rows));
        std::vector<std::string> words { "import", test, "-o", PathOf("prueba.in"), "--type",
            "Clase", "--name", "Vino", "--scaling-from", scaling, "--json" };
        words.insert(words.end(), more.begin(), more.end());
        return Run(words);
    };
    const CliRun same = importTest("t1;Grignolino;13\nt2;Barolo;13,5\n", {});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    const nlohmann::json types = nlohmann::json::parse(same.out)["types"];
    ASSERT_EQ(types.size(), 2U);
    // The test table meets Grignolino first, yet Barolo is still listed first, as in the scaling
    // file.
    EXPECT_EQ(types[0]["value"], "Barolo");
    EXPECT_EQ(types[0]["count"], 1);
    EXPECT_EQ(types[1]["value"], "Grignolino");
    // Training had 14 and 12, so the offset is 12 and the divisor 2: 13 becomes 0.5 and 13,5
    // becomes 0.75. The table's own range would have given 0 and 1.
    EXPECT_EQ(ReadText(PathOf("prueba.in")), "1 1 2\n0.5 1\n0.75 0\n");

    const CliRun refused = importTest("t1;Grignolino;13\nt2;Nebbiolo;13\n", {});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("prueba.csv:3:2: el tipo «Nebbiolo» no está en el fichero de "
                               "escala, que da A Barolo, B Grignolino; si es un tipo nuevo, "
                               "añádalo con --new-types\n"),
        std::string::npos)
        << refused.err;
    // The refused import must leave the pattern file of the import before it as it was.
    EXPECT_EQ(ReadText(PathOf("prueba.in")), "1 1 2\n0.5 1\n0.75 0\n");

    const CliRun added = importTest("t1;Nebbiolo;13\nt2;Barolo;13\n", { "--new-types" });
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // Nebbiolo takes the next free letter, C, written as 2, though it comes first in this table;
    // Barolo keeps 0.
    EXPECT_EQ(ReadText(PathOf("prueba.in")), "1 1 2\n0.5 2\n0.5 0\n");
    // The scaling file written beside the new patterns lists the added type and also Grignolino,
    // which has no row in this table.
    EXPECT_NE(ReadText(PathOf("prueba_escala.csv")).find("Barolo,A\nGrignolino,B\nNebbiolo,C\n"),
        std::string::npos);
}

// Names are matched to patterns by position, so a names file left from an earlier import would put
// wrong names on the new rows. An import without names therefore deletes the one that goes with
// its output.
TEST_F(CliImport, AnImportWithoutNamesTakesAwayTheNamesOfTheOneBefore)
{
    const std::string named = WriteText("con.csv", ",largo\nuna,1\notra,3\n");
    const std::string unnamed = WriteText("sin.csv", "largo\n5\n7\n");
    const std::string labels = PathOf("datos_labels.txt");
    ASSERT_EQ(Run({ "import", named, "-o", PathOf("datos.in") }).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(labels));
    const CliRun run = Run({ "import", unnamed, "-o", PathOf("datos.in") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Borrado: " + labels
                  + " (de una importación anterior; estas filas no tienen nombres)\n"),
        std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(labels));
    // Said in the document too, and only when there was such a file.
    ASSERT_EQ(Run({ "import", named, "-o", PathOf("datos.in") }).exitCode, 0);
    const CliRun json = Run({ "import", unnamed, "-o", PathOf("datos.in"), "--json" });
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(
        nlohmann::json::parse(json.out)["files"]["removed"], nlohmann::json::array({ labels }));
    // Nothing is left to remove by now, and the list must then be present and empty, not left out.
    const CliRun again = Run({ "import", unnamed, "-o", PathOf("datos.in"), "--json" });
    EXPECT_EQ(nlohmann::json::parse(again.out)["files"]["removed"], nlohmann::json::array());
}

TEST_F(CliImport, SamplesAndReusesTheScalingReproducibly)
{
    std::string training = "x,clase\n";
    // 600 rows are more than a pattern file holds, so sampling is needed here. Every third row is
    // of type a, which makes 200 of a and 400 of b, with x running from 0 to 299.5.
    for (int r = 0; r < 600; ++r) {
        training += std::to_string(r * 0.5) + (r % 3 == 0 ? ",a\n" : ",b\n");
    }
    const std::string table = WriteText("grande.csv", training);
    // Imports the one table under a given seed and output name and returns the parsed report. The
    // scaling file takes its name from the output, so a.in comes with a_escala.csv.
    const auto import = [&](const std::string& seed, const std::string& name) {
        const CliRun run = Run({ "import", table, "-o", PathOf(name), "--type", "clase", "--sample",
            "90", "--seed", seed, "--json" });
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out);
    };
    const nlohmann::json first = import("5", "a.in");
    import("5", "b.in");
    import("6", "c.in");
    EXPECT_EQ(ReadText(PathOf("a.in")), ReadText(PathOf("b.in")));
    // A sample that ignored the seed would pass the line above, so another seed must give other
    // rows.
    EXPECT_NE(ReadText(PathOf("a.in")), ReadText(PathOf("c.in")));
    EXPECT_EQ(first["rowsWritten"], 90);
    // The sample keeps the proportions of the types: 90 x 200 / 600 = 30 of a and 90 x 400 / 600 =
    // 60 of b.
    EXPECT_EQ(first["types"][0]["count"], 30);
    EXPECT_EQ(first["types"][1]["count"], 60);

    // On its own this table would be scaled with offset 1 and divisor 1, from its values 1 and 2.
    // Finding the sample's figures in the report shows that they came from the scaling file.
    const std::string test = WriteText("prueba.csv", "x,clase\n1,a\n2,b\n");
    const CliRun reused = Run({ "import", test, "-o", PathOf("prueba.in"), "--type", "clase",
        "--scaling-from", PathOf("a_escala.csv"), "--json" });
    ASSERT_EQ(reused.exitCode, 0) << reused.err;
    const nlohmann::json again = nlohmann::json::parse(reused.out);
    EXPECT_EQ(again["components"][0]["offset"], first["components"][0]["offset"]);
    EXPECT_EQ(again["components"][0]["divisor"], first["components"][0]["divisor"]);
    // The components' lines are the same; the origin names each file's own table.
    const auto scalingLines = [](const std::string& text) {
        // Keeps the text up to the first blank line, which ends the block of components. With no
        // blank line the whole text is returned, and the comparison would then take in the origin
        // too.
        return text.substr(0, text.find("\n\n"));
    };
    EXPECT_EQ(scalingLines(ReadText(PathOf("prueba_escala.csv"))),
        scalingLines(ReadText(PathOf("a_escala.csv"))));
}

} // namespace
} // namespace nalvor::test
