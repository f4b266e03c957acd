// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"
#include "display/report_pages.h"
#include "pdf_text.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nalvor::test {
namespace {

using CliReport = CliProgramTest;

// The six decimals that the report gives an error.
QString SixDecimals(double value) { return QString::number(value, 'f', 6); }

// The expected errors come from the quality command run on the same two files, not from fixed
// numbers, so the test follows the training whatever errors it yields. The page count is asserted
// first, because the later checks look up single pages by their display.
TEST_F(CliReport, FirstPageTellsTheFilesTheMapItsErrorsAndItsCurveAndTheReportedDisplaysFollow)
{
    const std::string patterns = Sample("colores.in");
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "--iterations", "30", "-o", PathOf("m.w"),
                      "--curve", PathOf("m.csv") })
                  .exitCode,
        0);
    const CliRun quality = Run({ "quality", patterns, PathOf("m.w"), "--json" });
    // Output that is not JSON makes parse throw, which GoogleTest reports as a failure of this
    // test.
    const auto errors = nlohmann::json::parse(quality.out);
    const CliRun run = Run({ "report", patterns, PathOf("m.w"), "-o", PathOf("informe.pdf"),
        "--curve", PathOf("m.csv"), "--labels", Sample("colores_labels.txt") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const std::string report = PathOf("informe.pdf");
    // The exact count also shows that short names such as those of colores_labels.txt need no
    // extra pages.
    ASSERT_EQ(PdfPages(report), ReportPages());

    const QString first = OneLine(PdfText(report, 1));
    // The 30 iterations are known only through the curve file given with --curve. The seed stays
    // unknown although the training was given 5, since the report command reads it from none of
    // its files; for the same reason the page says that the map cannot be reproduced.
    for (const QString& expected : {
             QStringLiteral("Informe de la práctica"),
             QStringLiteral("Fichero de patrones colores.in: entradas de 3 x 1, 24 patrones de "
                            "los tipos A, B, C, D, E, F, G"),
             QStringLiteral("Fichero de etiquetas colores_labels.txt"),
             QStringLiteral("Fichero de pesos m.w"),
             QStringLiteral("Mapa 10 x 10 neuronas"),
             QStringLiteral("Calendario radio inicial 10, ritmo inicial 0.4"),
             QStringLiteral("Iteraciones 30 (según la curva)"),
             QStringLiteral("Semilla desconocida"),
             QStringLiteral("Error de cuantificación ")
                 + SixDecimals(errors["quantizationError"].get<double>()),
             QStringLiteral("Error topográfico ")
                 + SixDecimals(errors["topographicError"].get<double>()),
             QStringLiteral("Curva de aprendizaje"),
             QStringLiteral("Iteración"),
             QStringLiteral("No se puede reproducir: el fichero de pesos no guarda la semilla"),
         }) {
        // An expectation, so that one run lists every phrase that is absent, each with the page's
        // text.
        EXPECT_TRUE(first.contains(expected))
            << expected.toStdString() << "\nin: " << first.toStdString();
    }
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Nalvor \\d+\\.\\d+\\.\\d+"))))
        << "the program's version";
    // The pages that number the patterns name them beside the display.
    const QString all = OneLine(PdfText(report, ReportPageOf(kDisplayAllPatterns)));
    EXPECT_TRUE(all.contains(QStringLiteral("Todos los patrones")));
    EXPECT_TRUE(all.contains(QStringLiteral("1 rojo"))) << all.toStdString();
    // Page 1 is the summary; the displays begin at page 2, and each must say which weight file its
    // map comes from.
    for (int page = 2; page <= ReportPages(); ++page) {
        EXPECT_TRUE(OneLine(PdfText(report, page))
                        .contains(QStringLiteral("Mapa mostrado: el del fichero m.w")))
            << page;
    }
    const QString activity = OneLine(PdfText(report, ReportPageOf(kDisplayMaxActivity)));
    // The command sets no discrimination, so 0.125 is the value that the report takes by default.
    EXPECT_TRUE(activity.contains(QStringLiteral("Actividad máxima, factor discriminador 0.125")));
    // Pattern 24 is the last of colores.in, so its name shows that the list beside the display is
    // not cut short.
    EXPECT_TRUE(activity.contains(QStringLiteral("24 blanco"))) << activity.toStdString();
    const QString analysis = OneLine(PdfText(report, ReportPageOf(kDisplayWeightAnalysis)));
    // The weight analysis does not number the patterns, so the column of names must be missing
    // from its page.
    EXPECT_FALSE(analysis.contains(QStringLiteral("1 rojo")));
    EXPECT_TRUE(analysis.contains(QStringLiteral("Análisis de pesos")));
    EXPECT_TRUE(OneLine(PdfText(report, ReportPageOf(kDisplayUMatrix)))
                    .contains(QStringLiteral("Matriz U")));
    EXPECT_TRUE(OneLine(PdfText(report, ReportPageOf(kDisplayHitMap)))
                    .contains(QStringLiteral("Mapa de aciertos")));
}

// Names too many or too long for the column beside the display: each shortened to the column's
// width, and those that do not fit on pages of their own after it, so that every pattern is
// named somewhere.
TEST_F(CliReport, ThePaletteOfAnyColourVisionLettersTheActivityPage)
{
    const std::string patterns = Sample("colores.in");
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "--iterations", "30", "-o", PathOf("m.w") })
                  .exitCode,
        0);
    const struct
    {
        const char* palette;
        bool lettered;
    } cases[] = { { "habitual", false }, { "daltonismo", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.palette);
        // Both cases write informe.pdf, so the exit code is asserted before reading, lest the
        // first palette's report stand in for the second's.
        const CliRun run = Run({ "report", patterns, PathOf("m.w"), "--palette", c.palette, "-o",
            PathOf("informe.pdf") });
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Every pattern number on the activity page with its type, the first of type A.
        const QString activity = PdfText(PathOf("informe.pdf"), 3);
        // Must match for daltonismo and must not for habitual. The word boundaries ask for a
        // number and its letter standing alone, such as "1A".
        EXPECT_EQ(activity.contains(QRegularExpression(QStringLiteral("\\b\\d+A\\b"))), c.lettered)
            << activity.toStdString();
    }
    const CliRun unknown =
        Run({ "report", patterns, PathOf("m.w"), "--palette", "gris", "-o", PathOf("otro.pdf") });
    // An unknown palette is a mistake in the command line, which exits with 2; a file that cannot
    // be read exits with 1.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("--palette: paleta desconocida: gris"), std::string::npos)
        << unknown.err;
    // The palette has to be refused before the output is created, so no empty or partial report is
    // left.
    EXPECT_FALSE(std::filesystem::exists(PathOf("otro.pdf")));
}

// Gives each of 150 patterns a name far longer than the column, then gathers the text of all the
// display pages and looks for every name in it. Only the layout matters here, so five iterations
// of training are enough.
TEST_F(CliReport, NamesThatDoNotFitBesideTheMapFollowOnPagesOfTheirOwn)
{
    const std::string patterns = Sample("iris.in");
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "--iterations", "5", "-o", PathOf("m.w") })
                  .exitCode,
        0);
    std::string labels;
    for (int p = 1; p <= 150; ++p) {
        // A line of a label file is the pattern's number, a tab and its name. The number is
        // repeated inside the name, so that the start of each name is unique even after its end
        // has been cut off.
        labels += std::to_string(p) + "\tflor " + std::to_string(p)
            + " recogida en la ladera norte del valle alto junto al arroyo de las truchas\n";
    }
    WriteText("largos.txt", labels);
    const CliRun run = Run({ "report", patterns, PathOf("m.w"), "-o", PathOf("informe.pdf"),
        "--labels", PathOf("largos.txt") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string report = PathOf("informe.pdf");
    const int pages = PdfPages(report);
    // More pages than the usual report means that the names did overflow; otherwise the checks
    // below would say nothing about continuation.
    ASSERT_GT(pages, ReportPages());
    QString all;
    int continued = 0;
    for (int page = 2; page <= pages; ++page) {
        const QString text = OneLine(PdfText(report, page));
        continued += text.contains(QStringLiteral(": nombres (continuación)")) ? 1 : 0;
        // The space keeps the last word of a page apart from the first of the next, and lets a
        // name that ends a page match the trailing space searched for below.
        all += text + QLatin1Char(' ');
    }
    EXPECT_GE(continued, 2) << "the names of both pages that number the patterns";
    for (int p = 1; p <= 150; ++p) {
        // arg fills both places with the number. The final space keeps pattern 1 from being found
        // in pattern 11: "1 flor 1 " does not occur in "11 flor 11 recogida".
        const QString name = QStringLiteral("%1 flor %1 ").arg(p);
        // Two pages number the patterns, so each name is due twice, beside the display or on a
        // page that continues it.
        EXPECT_GE(all.count(name), 2) << p << " on the training and the activity pages";
    }
    const QString beside = OneLine(PdfText(report, ReportPageOf(kDisplayAllPatterns)));
    EXPECT_TRUE(beside.contains(QStringLiteral("1 flor 1 ")));
    // The end of the long name must be gone from the page with the map, and the ellipsis checked
    // next must mark the cut.
    EXPECT_FALSE(beside.contains(QStringLiteral("arroyo de las truchas"))) << "shortened to fit";
    EXPECT_TRUE(beside.contains(QStringLiteral("…")));
}

// Standard output is sent to a file because PdfPages reads a PDF by its path. The program runs in
// the test's folder, so a dash taken for a file name would leave a file called "-" there.
TEST_F(CliReport, ADashWritesTheReportToStandardOutput)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("m.w");
    CliSetup toFile;
    toFile.output = CliSetup::Output::File;
    toFile.outputFile = PathOf("salida.pdf");
    const CliRun run = Run({ "report", patterns, weights, "-o", "-" }, toFile);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Standard error must stay empty; the report itself is in salida.pdf.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(PdfPages(PathOf("salida.pdf")), ReportPages());
    EXPECT_FALSE(std::filesystem::exists(PathOf("-")));
}

// Every case breaks one optional input of an otherwise valid report, and must end with exit code
// 1, one exact message and no PDF. The files are named relative to the folder the program runs in,
// and the message repeats the name as it was given, or says "entrada estándar" for a dash.
TEST_F(CliReport, ACurveOrLabelFileThatCannotBeReadIsAFileErrorAndWritesNothing)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("m.w");
    WriteText("otra.csv", "iteration,epsilon\n1,0.4\n");
    WriteText("rota.csv",
        "iteration,epsilon,delta,maxWeightChange,quantizationError,topographicError\n"
        "1,0.4,10,0.2,0.7,0.2\n1,0.4,10,0.2,0.7,0.2\n");
    WriteText("vacia.csv", "");
    std::filesystem::create_directory(PathOf("carpeta"));
    struct Case
    {
        std::vector<std::string> option;
        std::string input;
        std::string message;
    };
    const std::string emptyLines(1'000'002, '\n');
    // /dev/zero never ends and holds no line break, so these cases finish only if the length of a
    // line is limited while reading. The texts after the last colon for an absent file or a
    // directory are the system's own, in Spanish.
    const Case cases[] = {
        { { "--curve", "otra.csv" }, "",
            "otra.csv: no es una curva de aprendizaje que se pueda leer: línea 1" },
        { { "--curve", "rota.csv" }, "",
            "rota.csv: no es una curva de aprendizaje que se pueda leer: línea 3" },
        { { "--curve", "vacia.csv" }, "",
            "vacia.csv: no es una curva de aprendizaje que se pueda leer: línea 1" },
        { { "--curve", "/dev/zero" }, "",
            "/dev/zero: no es una curva de aprendizaje que se pueda leer: línea 1, demasiado "
            "larga" },
        { { "--curve", "-" }, emptyLines,
            "entrada estándar: no es una curva de aprendizaje que se pueda leer: línea 1" },
        { { "--curve", "falta.csv" }, "",
            "falta.csv: No se puede leer la curva de aprendizaje: No existe el fichero o el "
            "directorio" },
        { { "--curve", "carpeta" }, "",
            "carpeta: No se puede leer la curva de aprendizaje: Es un directorio" },
        { { "--labels", "/dev/zero" }, "",
            "/dev/zero: Línea 1 del fichero de etiquetas: demasiado larga" },
        { { "--labels", "-" }, emptyLines,
            "entrada estándar: Línea 1000002 del fichero de etiquetas: el fichero sigue tras "
            "1000001 líneas" },
        { { "--labels", "falta.txt" }, "",
            "falta.txt: El fichero de etiquetas no existe: No existe el fichero o el directorio" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words { "report", patterns, weights, "-o", "informe.pdf" };
        words.insert(words.end(), c.option.begin(), c.option.end());
        CliSetup setup;
        setup.input = c.input;
        const CliRun run = Run(words, setup);
        EXPECT_EQ(run.exitCode, 1);
        // The whole of standard error is compared, so a second message or a warning fails the case
        // too.
        EXPECT_EQ(run.err, "nalvor-cli: " + c.message + "\n");
        // The cases share a folder and none may write the report, so a file left by any of them
        // shows from then on.
        EXPECT_FALSE(std::filesystem::exists(PathOf("informe.pdf")));
    }
}

// Feeds the curve, and then the labels, through standard input and expects what the same content
// gives as a file. Standard input can be read only once, so asking for both from it has to be
// refused.
TEST_F(CliReport, TheCurveAndTheLabelsComeFromStandardInputAsFromAFile)
{
    const std::string patterns = Sample("colores.in");
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "--iterations", "30", "-o", PathOf("m.w"),
                      "--curve", PathOf("m.csv") })
                  .exitCode,
        0);
    const std::string labels = Sample("colores_labels.txt");
    CliSetup curveIn;
    curveIn.input = ReadText(PathOf("m.csv"));
    const CliRun fromInput =
        Run({ "report", patterns, "m.w", "--curve", "-", "--labels", labels, "-o", "informe.pdf" },
            curveIn);
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_TRUE(OneLine(PdfText(PathOf("informe.pdf"), 1))
                    .contains(QStringLiteral("Iteraciones 30 (según la curva)")));
    CliSetup labelsIn;
    labelsIn.input = ReadText(labels);
    const CliRun named = Run({ "winners", patterns, "m.w", "--labels", "-" }, labelsIn);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    // The reference is the same command with the labels read from their file, so the two outputs
    // must agree to the byte.
    EXPECT_EQ(named.out, Run({ "winners", patterns, "m.w", "--labels", labels }).out);
    const CliRun twice = Run(
        { "report", patterns, "m.w", "--curve", "-", "--labels", "-", "-o", "otro.pdf" }, labelsIn);
    EXPECT_EQ(twice.exitCode, 2);
    // rfind with position 0 looks only at the start of the text, so 0 means that the message comes
    // first; whatever follows it is left open.
    EXPECT_EQ(twice.err.rfind("nalvor-cli report: sólo uno de --curve y --labels puede ser «-», "
                              "la entrada estándar\n",
                  0),
        0U)
        << twice.err;
}

// Makes each document twice, under two output names and two hash seeds, and compares the bytes.
// Neither the order of a Qt hash nor the name of the output may therefore reach the file.
TEST_F(CliReport, TheSameInputsGiveTheSameBytesDatedBySourceDateEpoch)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("m.w");
    // Each order ends in "-o" so that the loop can append the output's path. The extensions below
    // go with the orders by position, so both lists must grow together.
    const std::vector<std::vector<std::string>> orders = {
        { "report", patterns, weights, "-o" },
        { "render", "activity", patterns, weights, "-o" },
        { "render", "analysis", patterns, weights, "--print", "-o" },
    };
    const char* const extensions[] = { ".pdf", ".pdf", ".svg" };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(orders[i][1]);
        std::vector<std::string> bytes;
        // Each run of its own hash seed, as Qt draws one per process when none is given.
        for (const char* seed : { "1", "2" }) {
            CliSetup setup;
            setup.environment = { { "SOURCE_DATE_EPOCH", "1700000000" }, { "QT_HASH_SEED", seed } };
            std::vector<std::string> words = orders[i];
            // The names are built as salida0-1.pdf, from the order's index and the seed; the last
            // check of the test relies on that one.
            const std::string output =
                PathOf("salida" + std::to_string(i) + "-" + seed + extensions[i]);
            words.push_back(output);
            const CliRun run = Run(words, setup);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            bytes.push_back(ReadText(output));
        }
        EXPECT_EQ(bytes[0], bytes[1]);
        if (std::string_view(extensions[i]) == ".pdf") {
            // 1700000000 seconds after the epoch is 14 November 2023, 22:13:20 UTC. The text stops
            // before the time zone, so its form is not checked.
            EXPECT_NE(bytes[0].find("/CreationDate (D:20231114221320"), std::string::npos);
            // The dates that the writer takes from the clock are the epoch's too.
            const QStringList dates = PdfDates(QByteArray::fromStdString(bytes[0]));
            // With no dates at all the next check would compare 0 with 0 and pass.
            EXPECT_FALSE(dates.isEmpty());
            EXPECT_EQ(dates.count(QStringLiteral("20231114221320")), dates.size())
                << dates.join(QLatin1Char(' ')).toStdString();
        }
    }
    // The date printed on the first page must follow the variable too, not just the dates in the
    // PDF's own data.
    EXPECT_TRUE(
        OneLine(PdfText(PathOf("salida0-1.pdf"), 1)).contains(QStringLiteral("14/11/2023")));
}

// Unlike the report command, train knows its own settings, so its report can give the seed and a
// full command. The test then runs that command and compares the weights. A continued map starts
// from a file whose origin is unknown, so its report names the new seed but must say that the map
// cannot be reproduced.
TEST_F(CliReport, TrainAndContinueReportTheRunJustMadeAndHowToMakeItAgain)
{
    const std::string patterns = Sample("colores.in");
    CliSetup dated;
    dated.environment = { { "SOURCE_DATE_EPOCH", "1700000000" } };
    const CliRun trained = Run({ "train", "colores.in", "--seed", "5", "--iterations", "30", "-o",
                                   "m.w", "--report", "entrenado.pdf" },
        dated);
    ASSERT_EQ(trained.exitCode, 0) << trained.err;
    const CliRun continued =
        Run({ "continue", "colores.in", "m.w", "--delta-iterations", "5", "--epsilon-iterations",
                "5", "--seed", "9", "-o", "mas.w", "--report", "continuado.pdf" },
            dated);
    ASSERT_EQ(continued.exitCode, 0) << continued.err;
    // Only the seed and the iterations were given to train; the report has to spell out the
    // defaults as well, so that the command stands by itself. The output is left off here because
    // the rerun below writes elsewhere.
    const std::string command = "nalvor-cli train colores.in --map 10x10 --radius 10 "
                                "--learning-rate 0.4 --iterations 30 --delta-iterations 200 "
                                "--epsilon-iterations 200 --lower -0.05 --upper 0.05 --seed 5";
    struct Case
    {
        const char* report;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        { "entrenado.pdf",
            { QStringLiteral("Fichero de pesos m.w"),
                QStringLiteral("Calendario radio inicial 10, ritmo inicial 0.4, 200 iteraciones "
                               "hasta delta = 1, 200 hasta eps = 0.01, 30 en total"),
                QStringLiteral("Semilla 5"), QStringLiteral("Parámetros cambiados no"),
                QStringLiteral("Órdenes de nalvor-cli que reproducen el mapa"),
                QString::fromStdString(command + " -o m.w") } },
        { "continuado.pdf",
            { QStringLiteral("Fichero de pesos mas.w"), QStringLiteral("Semilla 9"),
                QStringLiteral("No se puede reproducir: el mapa continúa un fichero de pesos de "
                               "origen desconocido.") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ASSERT_EQ(PdfPages(PathOf(c.report)), ReportPages());
        // The command's lines joined as the shell joins them.
        const QString first = OneLine(PdfText(PathOf(c.report), 1))
                                  .replace(QStringLiteral(" \\ "), QStringLiteral(" "));
        for (const QString& text : c.texts) {
            EXPECT_TRUE(first.contains(text))
                << text.toStdString() << "\nin: " << first.toStdString();
        }
    }
    // The command as the report gives it makes the same map.
    std::vector<std::string> again;
    // Run takes the words after the program's name, so that name is dropped. Splitting at spaces
    // is enough because no word of this command needs quotes.
    std::istringstream words(command.substr(std::string("nalvor-cli ").size()));
    for (std::string word; words >> word;) {
        again.push_back(word);
    }
    again.insert(again.end(), { "-o", "otra.w" });
    ASSERT_EQ(Run(again).exitCode, 0);
    // Equal bytes prove the printed command complete: a setting absent or rounded in it could give
    // another map.
    EXPECT_EQ(ReadText(PathOf("otra.w")), ReadText(PathOf("m.w")));

    const CliRun twice = Run({ "train", patterns, "-o", "-", "--report", "-" });
    // Two outputs cannot share standard output, which is a mistake in the command line and so
    // exits with 2.
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("sólo uno de -o y --report puede ser «-»"), std::string::npos);
    // The report would replace the pattern file that the same run reads. This is refused as a file
    // error, with exit code 1.
    const CliRun overInput = Run({ "train", patterns, "-o", "x.w", "--report", "colores.in" });
    EXPECT_EQ(overInput.exitCode, 1);
    EXPECT_NE(overInput.err.find("No se puede grabar el informe: es uno de los ficheros que lee"),
        std::string::npos);
}

} // namespace
} // namespace nalvor::test
