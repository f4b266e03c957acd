// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_view.h"
#include "commands/shell_scripted_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "core/simulator_state.h"
#include "display/one_pattern_map.h"
#include "printed_hatches.h"
#include "test_folder.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

using test::ScriptedShellUi;

// Tests the view as a widget: what it paints on the screen and on paper, when it reports errors,
// and what it tells about a neuron under the pointer. SetUp puts a small known map into the
// simulator, so that single pixels of a grabbed or printed picture can be checked by colour. The
// view and the tests share the simulator's state: a test sets fields there, has the view paint or
// print, and reads back what changed. Messages arrive through the scripted UI, for painting errors
// after the event loop has run.
class ViewWidget : public testing::Test
{
protected:
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    ScriptedShellUi ui { *sim };
    // Built from the simulator and the UI, so it must be declared after both; it is then also
    // destroyed before them.
    CNalvorView view { *sim, ui };
    test::TestFolder testFolder;
    const std::filesystem::path& folder = testFolder.Path();

    // Pattern-by-pattern recall on a 2 x 1 map: neuron 1 holds the pattern (level 7,
    // red), neuron 0 is 0.2 away (level 6).
    void SetUp() override
    {
        SetOnePatternOnTwoNeurons(*sim);
        SimulatorState& state = sim->state;
        state.currentPattern = 0;
        state.displayMode = kDisplayPatternRecall;
        state.runState = kRunRecall;
        auto& w = sim->weightMap.weights;
        // Neuron 1's two weights are 0.5, equal to the pattern. With 0.4 in both places neuron 0
        // is off by 0.1 twice, 0.2 in sum.
        w[0][0][0][0] = w[1][0][0][0] = 0.4F;
    }

    QImage Grab(QSize size)
    {
        // grab() paints into a pixmap at once, even when the view was never shown, so the paint is
        // over when this returns.
        view.resize(size);
        return view.grab().toImage();
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const std::string& what : ui.What()) {
            if (what.starts_with("Message ")) {
                // Cuts off the eight characters of "Message ", so the tests compare the bare text.
                messages.push_back(what.substr(8));
            }
        }
        return messages;
    }
};

TEST_F(ViewWidget, StretchesTheLogicalSpaceOverTheClientArea)
{
    // The centre of neuron 1's square, logical (70, 56), and a point right of the map.
    for (const QSize size : { QSize(640, 480), QSize(320, 480), QSize(1280, 240) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage image = Grab(size);
        // The logical space is 640 x 480 and each axis stretches by itself. At 1280 x 240 the
        // factors are 2 and 0.5, so logical (70, 56) is pixel (140, 28).
        const double sx = size.width() / 640.0;
        const double sy = size.height() / 480.0;
        EXPECT_EQ(image.pixelColor(int(70 * sx), int(56 * sy)), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(int(30 * sx), int(56 * sy)), QColor(255, 36, 36));
        EXPECT_EQ(image.pixelColor(int(300 * sx), int(200 * sy)), QColor(Qt::white));
    }
}

TEST_F(ViewWidget, BlankModesStillReportAPendingErrorAfterThePaint)
{
    for (const int mode : { kDisplayNone, kDisplayFailed }) {
        SCOPED_TRACE(mode);
        // Drops the message of the previous mode, which would otherwise make the check for none
        // during the paint fail.
        ui.calls.clear();
        sim->state.displayMode = mode;
        sim->state.lastError = kErrCannotWriteWeights;
        const QImage image = Grab(QSize(200, 150));
        EXPECT_TRUE(Messages().empty());
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
            }
        }
        // The message waits for the event loop and is not shown from within the paint, hence none
        // above and one below.
        QCoreApplication::processEvents();
        EXPECT_EQ(
            Messages(), (std::vector<std::string> { "No se pueden grabar los pesos del mapa" }));
        EXPECT_EQ(sim->state.lastError, kOk);
    }
}

TEST_F(ViewWidget, MissingWeightFileIsShownOnceAndLeavesNoHourglass)
{
    SimulatorState& state = sim->state;
    state.displayMode = kDisplayAllPatterns;
    state.recomputeOnPaint = 1;
    state.currentFile = (folder / "ausente.w").string();
    Grab(QSize(640, 480));
    // A second paint before the event loop runs must not queue the message again.
    Grab(QSize(640, 480));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages(), (std::vector<std::string> { "El fichero de pesos no existe" }));
    // The failed mode is what keeps the next paint from trying the file again and repeating the
    // message.
    EXPECT_EQ(state.displayMode, kDisplayFailed);

    Grab(QSize(640, 480));
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages().size(), 1U);
}

// Event filter that notes the rectangle of each paint event. It returns false, so the events still
// reach the watched widget and it paints as usual.
class PaintRectRecorder : public QObject
{
public:
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        }
        return false;
    }
};

TEST_F(ViewWidget, RepaintCountersUpdatesOnlyTheCounterRegion)
{
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Lets the paints of the first showing pass before the recorder is installed, as they would
    // cover more than the counters.
    QCoreApplication::processEvents();
    PaintRectRecorder recorder;
    view.installEventFilter(&recorder);
    view.RepaintCounters();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.rects.empty(); }));
    // A QRect made from two corner points includes both, so this is 214 x 140 pixels. At this size
    // a pixel is a logical unit.
    EXPECT_EQ(recorder.rects.front(), QRect(QPoint(426, 320), QPoint(639, 459)));
    view.removeEventFilter(&recorder);
}

TEST_F(ViewWidget, PrintsThreeDeviceUnitsALogicalUnitInPrintColours)
{
    const QString pdf = QString::fromStdString((folder / "pagina.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The same resolution as pdftoppm's below, so that one device unit of the print is one pixel
    // of the picture.
    printer.setResolution(300);
    // Device units from the corner of the sheet, as the rendered page counts its pixels.
    printer.setFullPage(true);
    ASSERT_TRUE(view.PrintTo(printer));
    EXPECT_EQ(sim->state.printing, 0);

    const QString prefix = QString::fromStdString((folder / "pagina").string());
    // With -singlefile the page number is left out of the name, so the picture is exactly the
    // prefix plus ".png".
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                  { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                      QStringLiteral("-png"), pdf, prefix }),
        0);
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Neuron 1 (level 7) prints black, neuron 0 (level 6) pure red; logical (x, y) lands
    // on (100 + 3x, 250 + 3y).
    EXPECT_EQ(page.pixelColor(100 + 3 * 70, 250 + 3 * 56), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(100 + 3 * 30, 250 + 3 * 56), QColor(255, 0, 0));
    // Neuron 0's square spans logical 10 to 54 across and 36 to 76 down.
    EXPECT_EQ(page.pixelColor(100 + 3 * 10 + 4, 250 + 3 * 36 + 4), QColor(255, 0, 0));
    // Four pixels left of the square's edge: logical 10 lands on 130, and this looks at 126. The
    // margin keeps the check clear of blended edge pixels.
    EXPECT_EQ(page.pixelColor(100 + 3 * 10 - 4, 250 + 3 * 56), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100 + 3 * 30, 250 + 3 * 36 - 4), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100 + 3 * 94 + 4, 250 + 3 * 56), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100 + 3 * 300, 250 + 3 * 300), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white));
    // Logical 700 is beyond the 640 of the logical space but still on the sheet, at pixel 2200.
    EXPECT_EQ(page.pixelColor(100 + 3 * 700, 250 + 3 * 56), QColor(Qt::white));
    // The hatched shades of the scale, which the files of the command-line tool share.
    for (const int level : { 1, 2, 4 }) {
        test::ExpectPrintedHatch(page, QPoint(100, 250), 3, level);
    }

    // The screen keeps its colours.
    EXPECT_EQ(Grab(QSize(640, 480)).pixelColor(70, 56), QColor(255, 0, 0));
}

TEST_F(ViewWidget, PrintThatCannotStartLowersPrintingAgain)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders "no" and "existe" are not created, so the file cannot be opened and the print
    // fails at its start.
    printer.setOutputFileName(
        QString::fromStdString((folder / "no" / "existe" / "pagina.pdf").string()));
    EXPECT_FALSE(view.PrintTo(printer));
    EXPECT_EQ(sim->state.printing, 0);
}

TEST_F(ViewWidget, RestingOnANeuronTellsItsStoryAndDrawsNothingNew)
{
    sim->state.weightsLoaded = 1;
    sim->state.patternsLoaded = 1;
    sim->state.missingAbove = kNoMissingThreshold;
    sim->state.typeEnabled.fill(1);
    view.resize(1280, 960);
    view.show();
    const QImage before = view.grab().toImage();
    // Sends the tooltip event straight to the view without waiting for the pointer to rest. The
    // view is twice the logical size, so logical (60, 50) becomes pixel (120, 100).
    const auto rest = [this](QPoint logical) {
        QHelpEvent help(QEvent::ToolTip, logical * 2, view.mapToGlobal(logical * 2));
        QApplication::sendEvent(&view, &help);
    };
    rest(QPoint(60, 50));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(),
        "<p style='white-space:nowrap'>Neurona (1, 0)<br>Valor U: 0.200<br>Aciertos: 1<br>"
        "Patrones: 1<br>Pesos: 0.500, 0.500</p>");
    // The tooltip is a window of its own; the view's own picture must stay the same to the pixel.
    EXPECT_EQ(view.grab().toImage(), before);

    rest(QPoint(300, 50));
    // QToolTip hides after a short delay, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        << "no neuron right of the map";
}

} // namespace
} // namespace nalvor
