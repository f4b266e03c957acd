// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"
#include "commands/command_test_script.h"
#include "commands/commands.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"
#include "display/report_pages.h"
#include "pdf_text.h"

#include <QFile>
#include <QHashSeed>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// Trains a small map through the commands, writes its PDF report and checks that the report is
// complete, reproducible and honest about failure. The fixture does the training and keeps a
// learning curve log, which the report is then made from. The tests read the PDF back as text, as
// page images and as raw bytes, and one runs the command line printed in the report to get the
// same weight file again. A file that cannot be opened is read as empty bytes, so a comparison of
// two files means something only if they exist.
QByteArray Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page as poppler draws it at a low resolution; a null image if it cannot.
QImage PdfPageImage(const std::string& path, int page, const std::filesystem::path& folder)
{
    // With -singlefile the tool adds just ".png" to this stem and no page number, so the name to
    // load is known beforehand. Calls for the same folder share that name, and a later page
    // replaces the earlier one.
    const QString stem = QString::fromStdString((folder / "pagina").string());
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"), QString::number(page),
            QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), QString::fromStdString(path), stem });
    process.waitForFinished(30000);
    return QImage(stem + QStringLiteral(".png"));
}

class PracticeReport : public test::CommandTest
{
protected:
    // The log has to be attached before training starts, so that the run is recorded in it; the
    // tests then give the same log to PracticeReportCommand.
    PracticeReport() { ui.training = &log; }

    // A small map of the colours trained in the window from random weights and saved as
    // savedAs (mapa.w unless told) at the end of its run; not saved when savedAs is empty.
    void TrainInTheWindow(const std::string& savedAs = "mapa.w");

    LearningCurveLog log;
};

void PracticeReport::TrainInTheWindow(const std::string& savedAs)
{
    ui.fileAnswers = { SamplePatterns("colores.in") };
    dialogs.randomWeightsAnswers = { true };
    dialogs.editRandomWeights = [](RandomWeightsValues& values) {
        values.neuronsX = 6;
        values.neuronsY = 5;
        values.totalIterations = 25.0F;
        values.radius = 4.0F;
        values.learningRate = 0.3F;
        values.deltaIterations = 20.0F;
        values.epsilonIterations = 22.0F;
        values.lowerLimit = -0.1F;
    };
    RandomWeightsCommand(*sim, ui, dialogs);
    // The save dialog cancelled when there is no name.
    ui.fileAnswers = { savedAs.empty() ? std::nullopt
                                       : std::optional<std::string>(PathInFolder(savedAs)) };
    while (state.runState == kRunRequested || state.runState == kRunTraining) {
        RunCycleStep(*sim, ui);
    }
}

// The report's command line, run in another folder, saves the same weight file byte for byte.
TEST_F(PracticeReport, ItsCommandLineMakesTheSameMapAgain)
{
    TrainInTheWindow();
    std::vector<std::string> proposed;
    const auto student = [&proposed](const std::string& last) -> std::optional<std::string> {
        proposed.push_back(last);
        return "Ana Pérez Núñez";
    };
    ui.statuses.clear();
    ui.fileAnswers = { PathInFolder("borrador.pdf") };
    PracticeReportCommand(*sim, log, ui, student);
    ui.fileAnswers = { PathInFolder("informe.pdf") };
    PracticeReportCommand(*sim, log, ui, student);
    EXPECT_EQ(proposed, (std::vector<std::string> { "", "Ana Pérez Núñez" }))
        << "the name is remembered for the next report";
    EXPECT_EQ(ui.statuses,
        (std::vector<std::string> { "Informe grabado en «" + PathInFolder("borrador.pdf") + "»",
            "Informe grabado en «" + PathInFolder("informe.pdf") + "»" }));

    const std::string report = PathInFolder("informe.pdf");
    ASSERT_EQ(test::PdfPages(report), test::ReportPages());
    const QImage cover = PdfPageImage(report, 1, folder);
    EXPECT_LT(cover.width(), cover.height()) << "the first page stands upright";
    const QString first = test::OneLine(test::PdfText(report, 1));
    EXPECT_TRUE(first.contains(QStringLiteral("Alumno: Ana Pérez Núñez"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Nalvor \\d+\\.\\d+\\.\\d+"))))
        << "the program's version";
    for (int page = 2; page <= test::ReportPages(); ++page) {
        SCOPED_TRACE(page);
        const QImage image = PdfPageImage(report, page, folder);
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), image.height()) << "a display lies across its page";
    }
    EXPECT_TRUE(first.contains(QStringLiteral("Semilla 1234"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Parámetros cambiados no")));
    EXPECT_TRUE(first.contains(QStringLiteral("Curva de aprendizaje")));
    const QRegularExpressionMatch command =
        QRegularExpression(QStringLiteral("nalvor-cli (train .* -o mapa\\.w)"))
            .match(QString(first).remove(QStringLiteral(" \\")));
    ASSERT_TRUE(command.hasMatch()) << first.toStdString();

    const std::filesystem::path again = folder / "otra";
    std::filesystem::create_directory(again);
    std::filesystem::copy_file(folder / "colores.in", again / "colores.in");
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(again.string()));
    cli.start(QStringLiteral(NALVOR_CLI_PATH),
        command.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    ASSERT_TRUE(cli.waitForStarted())
        << "nalvor-cli could not start: " << cli.errorString().toStdString();
    ASSERT_TRUE(cli.waitForFinished(60000)) << "nalvor-cli did not finish";
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(Bytes((again / "mapa.w").string()), Bytes(PathInFolder("mapa.w")));
}

// SOURCE_DATE_EPOCH as a build sets it, for as long as it lives; then as it was.
class SourceDateEpoch
{
public:
    // The old value is read in the initialisers, before the body overwrites it.
    explicit SourceDateEpoch(const char* seconds)
        : m_wasSet(qEnvironmentVariableIsSet(kName))
        , m_previous(qgetenv(kName))
    {
        qputenv(kName, seconds);
    }
    // An unset variable and an empty one both read as an empty array, so the flag is needed to
    // decide between putting the value back and removing the variable.
    ~SourceDateEpoch()
    {
        if (m_wasSet) {
            qputenv(kName, m_previous);
        } else {
            qunsetenv(kName);
        }
    }
    // A copy would restore the environment a second time, and perhaps too early, when the first of
    // the two is destroyed.
    SourceDateEpoch(const SourceDateEpoch&) = delete;
    SourceDateEpoch& operator=(const SourceDateEpoch&) = delete;

private:
    static constexpr const char* kName = "SOURCE_DATE_EPOCH";
    bool m_wasSet;
    QByteArray m_previous;
};

// Reports of one map, each after the hash seed of a window started afresh, are the same bytes,
// dated by SOURCE_DATE_EPOCH in their text and in every date of the PDF.
TEST_F(PracticeReport, TheSameMapGivesTheSameBytesDatedBySourceDateEpoch)
{
    TrainInTheWindow();
    const SourceDateEpoch epoch("1700000000");
    const auto student = [](const std::string&) -> std::optional<std::string> {
        return "Ana Pérez Núñez";
    };
    std::vector<QByteArray> reports;
    for (const char* name : { "informe1.pdf", "informe2.pdf", "informe3.pdf" }) {
        SCOPED_TRACE(name);
        QHashSeed::resetRandomGlobalSeed();
        ui.fileAnswers = { PathInFolder(name) };
        PracticeReportCommand(*sim, log, ui, student);
        reports.push_back(Bytes(PathInFolder(name)));
        ASSERT_FALSE(reports.back().isEmpty());
    }
    EXPECT_TRUE(reports[0] == reports[1]);
    EXPECT_TRUE(reports[0] == reports[2]);
    EXPECT_TRUE(reports[0].contains("/CreationDate (D:20231114221320"));
    const QStringList dates = test::PdfDates(reports[0]);
    EXPECT_FALSE(dates.isEmpty());
    EXPECT_EQ(dates.count(QStringLiteral("20231114221320")), dates.size())
        << dates.join(QLatin1Char(' ')).toStdString();
    const QString first = test::OneLine(test::PdfText(PathInFolder("informe1.pdf"), 1));
    EXPECT_TRUE(first.contains(QStringLiteral("14/11/2023, Nalvor "))) << first.toStdString();
}

// A report that cannot be saved says why, in the words nalvor-cli gives, and leaves no file.
// A run whose map was not saved: the first page and every display page say that the map shown
// is the one in memory, and a title that names the starting weights is said to name them.
TEST_F(PracticeReport, AfterARunLeftUnsavedEveryPageSaysItShowsTheMapInMemory)
{
    TrainInTheWindow("");
    ASSERT_FALSE(std::filesystem::exists(PathInFolder("mapa.w")));
    const auto student = [](const std::string&) -> std::optional<std::string> { return ""; };
    ui.fileAnswers = { PathInFolder("informe.pdf") };
    PracticeReportCommand(*sim, log, ui, student);
    const std::string report = PathInFolder("informe.pdf");
    ASSERT_EQ(test::PdfPages(report), test::ReportPages());
    EXPECT_TRUE(test::OneLine(test::PdfText(report, 1))
                    .contains(QStringLiteral("Fichero de pesos ninguno: el mapa en memoria no se "
                                             "ha grabado")));
    for (int page = 2; page <= test::ReportPages(); ++page) {
        SCOPED_TRACE(page);
        const QString text = test::OneLine(test::PdfText(report, page));
        EXPECT_TRUE(text.contains(QStringLiteral("Mapa mostrado: el mapa en memoria, no grabado")))
            << text.toStdString();
    }
    const QString analysis =
        test::OneLine(test::PdfText(report, test::ReportPageOf(kDisplayWeightAnalysis)));
    EXPECT_TRUE(analysis.contains(QStringLiteral("ANALISIS DE PESOS: FICHERO")));
    EXPECT_TRUE(analysis.contains(
        QStringLiteral("(el título nombra el último fichero elegido, colores.0)")))
        << analysis.toStdString();
}

TEST_F(PracticeReport, AReportThatCannotBeSavedSaysTheSystemsReason)
{
    TrainInTheWindow();
    const auto student = [](const std::string&) -> std::optional<std::string> {
        return "Ana Pérez Núñez";
    };
    ui.events.clear();
    ui.statuses.clear();
    ui.fileAnswers = { PathInFolder("no/hay/informe.pdf") };
    PracticeReportCommand(*sim, log, ui, student);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.back(),
        "message: No se puede grabar el informe: No existe el fichero o el directorio");
    EXPECT_FALSE(std::filesystem::exists(PathInFolder("no")));
    EXPECT_TRUE(ui.statuses.empty());
}

} // namespace
} // namespace nalvor
