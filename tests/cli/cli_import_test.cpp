// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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

std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CliImport, ImportsSpreadsheetExportsIntoFilesThatTrain)
{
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
        EXPECT_EQ(found["components"].size(), 2U);
        EXPECT_EQ(found["components"][0]["name"], "largo");
        EXPECT_EQ(found["missingCells"], 1);
        EXPECT_EQ(found["types"][0]["value"], "setosa");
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
            winners.insert(winners.end(), { "--labels", PathOf("flores_labels.txt") });
        }
        const CliRun listed = Run(winners);
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        const nlohmann::json patterns = nlohmann::json::parse(listed.out)["patterns"];
        ASSERT_EQ(patterns.size(), c.rows);
        if (c.labels) {
            EXPECT_EQ(patterns[4]["name"], "flor 5");
        }
        std::filesystem::remove(PathOf("flores_labels.txt"));
    }
}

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
    const CliRun quiet =
        Run({ "import", table, "-o", PathOf("flores.in"), "--ignore", "especie", "--quiet" });
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
}

TEST_F(CliImport, RefusedImportsWriteNothingAndSayWhere)
{
    std::string many = "v\n";
    for (int r = 0; r < 401; ++r) {
        many += std::to_string(r) + "\n";
    }
    WriteText("muchas.csv", many);
    WriteText("hoja.csv", kCommaExport);
    WriteText("comillas.csv", "a,b\n1,\"2\n");
    WriteText("escala_mala.csv", "componente,escala,desplazamiento,divisor\nlargo,log,0,1\n");
    const struct
    {
        std::vector<std::string> words;
        int exitCode;
        std::string message;
    } cases[] = {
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
        { { "import", "hoja.csv", "-o", "p.in", "--sample", "401" }, 2,
            "--sample: 401 fuera de límites" },
        { { "import", "hoja.csv", "-o", "p.in", "--first", "3", "--sample", "3" }, 2,
            "--sample y --first no van juntas" },
        { { "import", "hoja.csv", "-o", "p.in", "--scale", "log" }, 2,
            "--scale: «log» no es range, zscore ni none" },
        { { "import", "hoja.csv", "-o", "p.in", "--delimiter", "|" }, 2,
            "--delimiter: «|» no es , ni ; ni tab" },
    };
    const std::vector<std::string> before = Listing(PathOf(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.message);
        std::vector<std::string> words;
        for (const std::string& word : c.words) {
            words.push_back(word.find('.') != std::string::npos ? PathOf(word) : word);
        }
        CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string folder = PathOf("");
        for (std::size_t at; (at = run.err.find(folder)) != std::string::npos;) {
            run.err.erase(at, folder.size());
        }
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << run.err;
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        EXPECT_EQ(Listing(PathOf("")), before);
    }
}

TEST_F(CliImport, SamplesAndReusesTheScalingReproducibly)
{
    std::string training = "x,clase\n";
    for (int r = 0; r < 600; ++r) {
        training += std::to_string(r * 0.5) + (r % 3 == 0 ? ",a\n" : ",b\n");
    }
    const std::string table = WriteText("grande.csv", training);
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
    EXPECT_NE(ReadText(PathOf("a.in")), ReadText(PathOf("c.in")));
    EXPECT_EQ(first["rowsWritten"], 90);
    EXPECT_EQ(first["types"][0]["count"], 30);
    EXPECT_EQ(first["types"][1]["count"], 60);

    const std::string test = WriteText("prueba.csv", "x,clase\n1,a\n2,b\n");
    const CliRun reused = Run({ "import", test, "-o", PathOf("prueba.in"), "--type", "clase",
        "--scaling-from", PathOf("a_escala.csv"), "--json" });
    ASSERT_EQ(reused.exitCode, 0) << reused.err;
    const nlohmann::json again = nlohmann::json::parse(reused.out);
    EXPECT_EQ(again["components"][0]["offset"], first["components"][0]["offset"]);
    EXPECT_EQ(again["components"][0]["divisor"], first["components"][0]["divisor"]);
    EXPECT_EQ(ReadText(PathOf("prueba_escala.csv")), ReadText(PathOf("a_escala.csv")));
}

} // namespace
} // namespace nalvor::test
