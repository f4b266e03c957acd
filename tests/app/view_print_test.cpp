// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cups_server.h"
#include "app/nalvor_view.h"
#include "app/shell_modal.h"
#include "app/view_printer.h"
#include "commands/shell_scripted_ui.h"
#include "core/simulator.h"
#include "display/one_pattern_map.h"
#include "test_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

using test::CupsServer;
using test::ScriptedShellUi;

// The output of one of poppler's tools about a PDF file.
QString PdfInfo(const std::filesystem::path& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { QString::fromStdString(pdf.string()) });
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

// The value of one line of pdfinfo's output: "Page size:" gives "595 x 842 pts (A4)".
QString PdfInfoLine(const std::filesystem::path& pdf, const QString& name)
{
    const QString info = PdfInfo(pdf);
    const qsizetype start = info.indexOf(name);
    if (start < 0) {
        return {};
    }
    const qsizetype end = info.indexOf(QLatin1Char('\n'), start);
    return info.mid(start + name.size(), end - start - name.size()).trimmed();
}

// The sheet as it lies in the tray and as it is turned: "595 x 842 0" for A4 upright.
QString SheetSize(const std::filesystem::path& pdf)
{
    const QString size = PdfInfoLine(pdf, QStringLiteral("Page size:"));
    if (size.isEmpty()) {
        return {};
    }
    return size.section(QStringLiteral(" pts"), 0, 0) + QLatin1Char(' ')
        + PdfInfoLine(pdf, QStringLiteral("Page rot:"));
}

// The sheet at 300 dots per inch, read from the PDF that the queue wrote.
QImage SheetImage(const std::filesystem::path& pdf)
{
    const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-hoja");
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), QString::fromStdString(pdf.string()),
            QString::fromStdString(prefix.string()) });
    return QImage(QString::fromStdString(prefix.string()) + QStringLiteral(".png"));
}

// The paper and orientation page of Qt's page setup and print dialogs.
void ChoosePaper(QWidget* dialog, const QString& paper, bool landscape)
{
    auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    ASSERT_NE(sizes, nullptr);
    const int index = sizes->findText(paper);
    ASSERT_GE(index, 0) << paper.toStdString();
    sizes->setCurrentIndex(index);
    auto* orientation = dialog->findChild<QRadioButton*>(
        landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    ASSERT_NE(orientation, nullptr);
    orientation->click();
}

// Answers the print dialog with this queue, or with the one it shows. A box that the dialog
// puts up instead of closing fails the test with its text, where it would hold the test until
// its timeout.
void PrintOn(const QString& queue = QString())
{
    test::WhenModalOpens([queue](QWidget* dialog) {
        if (!queue.isEmpty()) {
            dialog->findChild<QComboBox*>(QStringLiteral("printers"))->setCurrentText(queue);
        }
        const QPointer<QTimer> boxes = test::WhenModalOpens([](QWidget* box) {
            const auto* message = qobject_cast<QMessageBox*>(box);
            ADD_FAILURE()
                << "the print dialog asked: "
                << (message != nullptr ? message->text() : box->windowTitle()).toStdString();
            static_cast<QDialog*>(box)->reject();
        });
        static_cast<QDialog*>(dialog)->accept();
        delete boxes;
        if (dialog->isVisible()) {
            static_cast<QDialog*>(dialog)->reject();
        }
    });
}

class ViewPrint : public testing::Test
{
protected:
    void SetUp() override
    {
        SetOnePatternOnTwoNeurons(*sim);
        sim->state.currentPattern = 0;
        sim->state.displayMode = kDisplayPatternRecall;
        sim->state.runState = kRunRecall;
        sim->state.currentFile = "dat/dos.w";
        // Neuron 0 is 0.2 away from the pattern: level 6, red on paper.
        auto& w = sim->weightMap.weights;
        w[0][0][0][0] = w[1][0][0][0] = 0.4F;
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(folder.string()));
    }
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    // The view comes after the print system the test sets up, as the program's does.
    CNalvorView& View()
    {
        if (!m_view) {
            m_view = std::make_unique<CNalvorView>(*sim, ui);
        }
        return *m_view;
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const std::string& what : ui.What()) {
            if (what.starts_with("Message ")) {
                messages.push_back(what.substr(8));
            }
        }
        return messages;
    }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    ScriptedShellUi ui { *sim };
    test::TestFolder testFolder;
    const std::filesystem::path& folder = testFolder.Path();

private:
    std::unique_ptr<CNalvorView> m_view;
    QString m_previousFolder;
};

TEST(ProposeFileInWorkingFolder, ProposesAFileThereUnlessOneWasChosen)
{
    QPrinter printer;
    ProposeFileInWorkingFolder(printer);
    EXPECT_EQ(
        printer.outputFileName(), QDir::current().absoluteFilePath(QStringLiteral("nalvor.pdf")));

    const QString chosen = QDir::temp().absoluteFilePath(QStringLiteral("elegido.pdf"));
    printer.setOutputFileName(chosen);
    ProposeFileInWorkingFolder(printer);
    EXPECT_EQ(printer.outputFileName(), chosen);
}

TEST_F(ViewPrint, PrintToFileProposesTheWorkingFolderAndNamesTheJobAfterTheDisplay)
{
    // No print queue at all: the dialog offers only the file.
    test::UseCupsServer((folder / "sin-servidor").string());
    const QString proposed = QDir::current().absoluteFilePath(QStringLiteral("nalvor.pdf"));
    QStringList names;
    test::WhenModalOpens([&names](QWidget* dialog) {
        for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            names << edit->text();
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    View().Print();
    test::UseDefaultCupsServer();

    EXPECT_TRUE(names.contains(proposed)) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(Messages().empty());
    // Told in the status bar, and so to the screen reader.
    EXPECT_EQ(ui.statuses,
        (std::vector<std::string> { "Impresión grabada en «" + proposed.toStdString() + "»" }));
    EXPECT_TRUE(PdfInfo(folder / "nalvor.pdf")
                    .contains(QStringLiteral("Nalvor - RECUERDO PATRON A PATRON: dat/dos.w")));
}

class ViewPrintQueue : public ViewPrint
{
protected:
    void SetUp() override
    {
        ViewPrint::SetUp();
        m_cups = std::make_unique<CupsServer>(folder / "cups");
        if (!m_cups->WhyNot().empty()) {
            GTEST_SKIP() << m_cups->WhyNot();
        }
        ASSERT_TRUE(CupsServer::Run(
            QStringLiteral("lpadmin"), { QStringLiteral("-d"), QStringLiteral("estrecha") }));
    }
    void TearDown() override
    {
        m_cups.reset();
        ViewPrint::TearDown();
    }

    CupsServer& Cups() { return *m_cups; }

private:
    std::unique_ptr<CupsServer> m_cups;
};

TEST_F(ViewPrintQueue, JobKeepsThePageSetupsPaperUnlessThePrintDialogSetsIt)
{
    // "Iniciar impresora" on the queue whose own paper is A4: US Letter, landscape.
    test::WhenModalOpens([](QWidget* dialog) {
        ChoosePaper(dialog, QStringLiteral("US Letter"), true);
        static_cast<QDialog*>(dialog)->accept();
    });
    View().PrintSetup();

    PrintOn();
    View().Print();
    ASSERT_TRUE(Cups().FinishedTheJobs());
    EXPECT_EQ(SheetSize(Cups().Output("estrecha")), QStringLiteral("612 x 792 0"));
    // Turned a quarter clockwise: neuron 1 stands where the upright page's (310, 418) goes.
    const QImage turned = SheetImage(Cups().Output("estrecha"));
    EXPECT_EQ(turned.pixelColor(2550 - (250 + 3 * 56), 100 + 3 * 70), QColor(Qt::black));
    EXPECT_EQ(turned.pixelColor(100 + 3 * 70, 250 + 3 * 56), QColor(Qt::white));
    // Known in the queue by the display's title.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return Cups().PageLog().find(" Nalvor - RECUERDO PATRON A PATRON: dat/dos.w ")
                != std::string::npos;
        },
        CupsServer::kDeadlineMs));

    // Set in the print dialog's own page, the paper is the user's for that job.
    std::filesystem::remove(Cups().Output("estrecha"));
    test::WhenModalOpens([](QWidget* dialog) {
        test::WhenModalOpens([](QWidget* page) {
            ChoosePaper(page, QStringLiteral("A4"), false);
            static_cast<QDialog*>(page)->accept();
        });
        dialog->findChild<QAbstractButton*>(QStringLiteral("properties"))->click();
        static_cast<QDialog*>(dialog)->accept();
    });
    View().Print();
    ASSERT_TRUE(Cups().FinishedTheJobs());
    EXPECT_EQ(SheetSize(Cups().Output("estrecha")), QStringLiteral("595 x 842 0"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewPrintQueue, DisplayStandsAtTheSamePlaceWhicheverQueuePrintedBefore)
{
    for (const char* queue : { "ancha", "estrecha" }) {
        SCOPED_TRACE(queue);
        PrintOn(QString::fromLatin1(queue));
        View().Print();
        const std::filesystem::path pdf = Cups().Output(queue);
        ASSERT_TRUE(Cups().FinishedTheJobs());
        const QImage sheet = SheetImage(pdf);
        ASSERT_FALSE(sheet.isNull());
        // Neuron 1 black and neuron 0 red, each where (100, 250) device units from the corner
        // of the sheet put them; just outside neuron 0's square, white.
        EXPECT_EQ(sheet.pixelColor(100 + 3 * 70, 250 + 3 * 56), QColor(Qt::black));
        EXPECT_EQ(sheet.pixelColor(100 + 3 * 10 + 4, 250 + 3 * 36 + 4), QColor(255, 0, 0));
        EXPECT_EQ(sheet.pixelColor(100 + 3 * 10 - 4, 250 + 3 * 56), QColor(Qt::white));
        EXPECT_EQ(sheet.pixelColor(100 + 3 * 30, 250 + 3 * 36 - 4), QColor(Qt::white));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewPrintQueue, JobThatTheQueueRefusesIsReported)
{
    ASSERT_TRUE(CupsServer::Run(QStringLiteral("cupsreject"), { QStringLiteral("estrecha") }));
    PrintOn();
    View().Print();
    EXPECT_EQ(Messages(), (std::vector<std::string> { "No se ha podido iniciar la impresión" }));
    EXPECT_EQ(sim->state.printing, 0);
    EXPECT_TRUE(ui.statuses.empty());
}

} // namespace
} // namespace nalvor
