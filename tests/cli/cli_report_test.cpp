// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"
#include "pdf_text.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace nalvor::test {
namespace {

using CliReport = CliProgramTest;

// The six decimals that the report gives an error.
QString SixDecimals(double value) { return QString::number(value, 'f', 6); }

TEST_F(CliReport, FirstPageTellsTheFilesTheMapItsErrorsAndItsCurveAndFiveDisplaysFollow)
{
    const std::string patterns = Sample("colores.in");
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "--iterations", "30", "-o", PathOf("m.w"),
                      "--curve", PathOf("m.csv") })
                  .exitCode,
        0);
    const CliRun quality = Run({ "quality", patterns, PathOf("m.w"), "--json" });
    const auto errors = nlohmann::json::parse(quality.out);
    const CliRun run = Run({ "report", patterns, PathOf("m.w"), "-o", PathOf("informe.pdf"),
        "--curve", PathOf("m.csv"), "--labels", Sample("colores_labels.txt") });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const std::string report = PathOf("informe.pdf");
    ASSERT_EQ(PdfPages(report), 6);

    const QString first = OneLine(PdfText(report, 1));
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
        EXPECT_TRUE(first.contains(expected))
            << expected.toStdString() << "\nin: " << first.toStdString();
    }
    EXPECT_TRUE(OneLine(PdfText(report, 2)).contains(QStringLiteral("Todos los patrones")));
    EXPECT_TRUE(OneLine(PdfText(report, 3))
                    .contains(QStringLiteral("Actividad máxima, factor discriminador 0.125")));
    EXPECT_TRUE(OneLine(PdfText(report, 4)).contains(QStringLiteral("Análisis de pesos")));
    EXPECT_TRUE(OneLine(PdfText(report, 5)).contains(QStringLiteral("Matriz U")));
    EXPECT_TRUE(OneLine(PdfText(report, 6)).contains(QStringLiteral("Mapa de aciertos")));
}

TEST_F(CliReport, ADashWritesTheReportToStandardOutput)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("m.w");
    CliSetup toFile;
    toFile.output = CliSetup::Output::File;
    toFile.outputFile = PathOf("salida.pdf");
    const CliRun run = Run({ "report", patterns, weights, "-o", "-" }, toFile);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(PdfPages(PathOf("salida.pdf")), 6);
    EXPECT_FALSE(std::filesystem::exists(PathOf("-")));
}

TEST_F(CliReport, ACurveThatIsNotOneIsAFileErrorAndWritesNothing)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("m.w");
    const std::string curve = WriteText("m.csv", "iteration,epsilon\n1,0.4\n");
    const CliRun run =
        Run({ "report", patterns, weights, "-o", PathOf("informe.pdf"), "--curve", curve });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.err, "nalvor-cli: " + curve + ": no es una curva de aprendizaje que se pueda leer\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("informe.pdf")));
}

} // namespace
} // namespace nalvor::test
