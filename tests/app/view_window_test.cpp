// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"
#include "app/nalvor_view.h"
#include "app/run_cycle_driver.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "core/simulator.h"
#include "display/display_title.h"
#include "display/view_paint.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"
#include "files/pattern_file.h"
#include "window_screen.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

// Window sizes by name in the test's messages.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace nalvor {
namespace {

using test::Compare;
using test::Difference;
using test::RenderedOffscreen;
using test::RequestedScale;
using test::ScriptedShellUi;

// The colours map of the samples, trained a little, with its files' full paths in the titles.
std::unique_ptr<Simulator> TrainedColours()
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.currentFile = NALVOR_SOURCE_DIR "/dat/colores.in";
    EXPECT_EQ(ReadPatterns(*sim), 0);
    state.patternFile = state.currentFile;
    state.mapX = 10;
    state.mapY = 10;
    state.epsilon0 = 0.5;
    state.delta0 = 5.0;
    state.epsilonIterations = 30;
    state.deltaIterations = 30;
    state.totalIterations = 30;
    state.refreshEvery = 10;
    RandomizeWeights(*sim, 7);
    NormalizeWeights(*sim);
    BeginTrainingRun(*sim, 7);
    for (int i = 0; i < 10; ++i) {
        TrainIteration(*sim);
    }
    state.weightsLoaded = 1;
    state.currentFile = "/home/alumno/prácticas/colores.w";
    state.typeEnabled.fill(1);
    return sim;
}

enum class Bars
{
    AllShown,
    ToolBarHidden,
};

void PrintTo(Bars bars, std::ostream* out)
{
    *out << (bars == Bars::AllShown ? "AllShown" : "ToolBarHidden");
}

// The window's services with its repaints reaching the view, and its file dialog and message
// box as modal windows over the window that the user closes at once: their event loops paint
// what was asked for meanwhile, as those of the program do.
class RepaintingUi final : public ShellUi
{
public:
    explicit RepaintingUi(CNalvorView& view)
        : m_view(view)
    {
    }

    std::optional<std::string> ChooseFile(const FileDialogSpec&) override
    {
        ShowModal();
        return std::nullopt;
    }
    void ShowMessage(std::string_view) override { ShowModal(); }
    void RepaintAll() override { m_view.update(); }
    void RepaintCounters() override { m_view.RepaintCounters(); }
    std::uint16_t ClockSeed() override { return 4321; }
    void Tone(unsigned, unsigned) override { }
    void Delay(unsigned) override { }

    int ModalsShown() const { return m_modals; }

private:
    void ShowModal()
    {
        ++m_modals;
        QDialog dialog(m_view.window());
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        dialog.exec();
    }

    CNalvorView& m_view;
    int m_modals = 0;
};

// The window as it opens, a wide one, and one whose view is under 384 pixels tall.
const QSize kWindowSizes[] = { QSize(800, 600), QSize(1003, 681), QSize(517, 397) };

class WindowView : public testing::TestWithParam<std::tuple<Bars, QSize>>
{
protected:
    WindowView()
        : m_sim(TrainedColours())
        , m_ui(*m_sim)
    {
        m_frame.Create(*m_sim, m_ui, m_dialogs, m_curve);
        m_frame.ToolBar().setVisible(std::get<Bars>(GetParam()) == Bars::AllShown);
        m_frame.resize(std::get<QSize>(GetParam()));
        m_frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        EXPECT_DOUBLE_EQ(m_frame.devicePixelRatio(), RequestedScale());
    }

    // The view's part of the whole window as QWidget::grab paints it.
    QImage ViewOutOfWindow()
    {
        const QImage window = m_frame.grab().toImage();
        return window.copy(DeviceArea());
    }

    // The same part of what the window holds on its screen, after the repaints it was asked for.
    QImage ViewOnScreen()
    {
        QCoreApplication::processEvents();
        const QImage shown = test::OnScreen(m_frame.View());
        EXPECT_FALSE(shown.isNull());
        return shown;
    }

    QRect DeviceArea() const { return test::DeviceArea(m_frame.View()); }
    QSize ViewDeviceSize() const { return test::DeviceSize(m_frame.View()); }

    // The tolerance is no pixel at every scale, 2 included: the view copies an image of its
    // device size one to one, and texts take the same hinting on a scaled screen as in an
    // image, so nothing is resampled. Only where a scale such as 1.25 puts the view's edge
    // between two pixels could a pixel differ, and DeviceArea leaves such a pixel to the
    // widget that covers most of it, as the window does.
    void ExpectWindowShowsTheDisplay(const char* what)
    {
        SCOPED_TRACE(what);
        const Simulator before = *m_sim;
        const QImage shown = ViewOutOfWindow();
        const QImage rendered = RenderedOffscreen(before, ViewDeviceSize());
        ASSERT_LE(shown.width(), rendered.width());
        ASSERT_LE(shown.height(), rendered.height());
        const Difference difference = Compare(shown, rendered.copy(shown.rect()));
        EXPECT_EQ(difference.pixels, 0)
            << "first at " << difference.first.x() << "," << difference.first.y() << " of "
            << shown.width() << "x" << shown.height();
    }

    // The device pixels of the counter region that the run cycle repaints.
    QRect CounterRegionOnDevice() const
    {
        const CNalvorView& view = m_frame.View();
        const DeviceRect region = CounterRegion(view.width(), view.height());
        const double ratio = m_frame.devicePixelRatio();
        return QRectF(
            QPointF(region.left, region.top) * ratio, QPointF(region.right, region.bottom) * ratio)
            .toAlignedRect();
    }

    // The device pixels right of x = 450 and between the top of the first counter line and the
    // bottom of the last, that are in view.
    QRect CounterLinesOnDevice() const
    {
        const QSize size = ViewDeviceSize();
        const auto x = [&size](int logical) { return logical * size.width() / kLogicalWidth; };
        const auto y = [&size](int logical) { return logical * size.height() / kLogicalHeight; };
        return QRect(QPoint(x(450), y(340)), QPoint(size.width() - 1, y(455)))
            & QRect(QPoint(0, 0), DeviceArea().size());
    }

    // The image with the area painted over in one colour.
    static QImage Outside(QImage image, const QRect& area)
    {
        image.setDevicePixelRatio(1.0);
        QPainter(&image).fillRect(area, Qt::magenta);
        return image;
    }

    std::unique_ptr<Simulator> m_sim;
    ScriptedShellUi m_ui;
    test::CancelledDialogs m_dialogs;
    LearningCurveLog m_curve;
    CMainFrame m_frame;
};

TEST_P(WindowView, EveryDisplayInTheWindowIsTheDisplayRenderedOffscreen)
{
    ASSERT_GT(m_frame.View().mapTo(&m_frame, QPoint(0, 0)).y(), 0);
    SimulatorState& state = m_sim->state;
    state.displayMode = kDisplayAllPatterns;
    state.recomputeOnPaint = 1;
    ExpectWindowShowsTheDisplay("all patterns");

    state.displayMode = kDisplayPatternRecall;
    state.runState = kRunRecall;
    state.currentPattern = 5;
    ExpectWindowShowsTheDisplay("pattern by pattern");
    state.runState = kRunIdle;

    state.displayMode = kDisplayMaxActivity;
    state.recomputeOnPaint = 1;
    ExpectWindowShowsTheDisplay("maximum activity");

    state.displayMode = kDisplayWeightAnalysis;
    state.recomputeOnPaint = 1;
    ExpectWindowShowsTheDisplay("weight analysis");
}

TEST_P(WindowView, TrainingDisplayDuringARunIsTheDisplayRenderedOffscreen)
{
    m_sim->state.runState = kRunRequested;
    for (int step = 0; step < 4; ++step) {
        RunCycleStep(*m_sim, m_ui);
    }
    ASSERT_EQ(m_sim->state.runState, kRunTraining);
    ExpectWindowShowsTheDisplay("training");
}

TEST_P(WindowView, ScreenAfterTheRepaintsOfARunHoldsTheMapOfTheLastRefreshAndTheNewCounters)
{
    RepaintingUi ui(m_frame.View());
    const QRect counterLines = CounterLinesOnDevice();
    m_sim->state.runState = kRunRequested;
    RunCycleStep(*m_sim, ui);
    QImage previous = ViewOnScreen();
    for (int step = 0; step < 14; ++step) {
        const bool refresh = static_cast<int>(m_sim->state.iteration) % 10 == 0;
        RunCycleStep(*m_sim, ui);
        SCOPED_TRACE(testing::Message() << "iteration " << m_sim->state.iteration);
        const QImage shown = ViewOnScreen();
        const QImage rendered = RenderedOffscreen(*m_sim, ViewDeviceSize()).copy(shown.rect());
        if (refresh) {
            EXPECT_EQ(Compare(shown, rendered).pixels, 0);
        } else {
            // Only the counters changed, and all of them, down to the last line.
            EXPECT_EQ(Compare(shown.copy(counterLines), rendered.copy(counterLines)).pixels, 0);
            EXPECT_GT(Compare(shown, previous).pixels, 0);
            EXPECT_EQ(Compare(Outside(shown, CounterRegionOnDevice()),
                          Outside(previous, CounterRegionOnDevice()))
                          .pixels,
                0);
        }
        previous = shown;
    }
}

// Once the run has ended and its message and save dialog have closed, the window shows the
// map as a paint of it now draws it: no counters, and the title of a map that is not training.
TEST_P(WindowView, ScreenOnceARunHasEndedIsTheDisplayRenderedOffscreen)
{
    RepaintingUi ui(m_frame.View());
    RunCycleDriver driver(*m_sim, ui, {});
    m_sim->state.totalIterations = 12;
    m_sim->state.runState = kRunRequested;
    driver.FollowRunState();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_sim->state.runState == kRunIdle; }, 20000));
    ASSERT_EQ(ui.ModalsShown(), 2);
    ASSERT_EQ(DisplayTitle(m_sim->state).rfind("PRESENTACION MAPA AUTOORGANIZADO", 0), 0U);

    const QImage shown = ViewOnScreen();
    const QImage rendered = RenderedOffscreen(*m_sim, ViewDeviceSize()).copy(shown.rect());
    const Difference difference = Compare(shown, rendered);
    EXPECT_EQ(difference.pixels, 0)
        << "first at " << difference.first.x() << "," << difference.first.y();
}

// The window's sizes and bars, named for the test's name.
std::string Named(const testing::TestParamInfo<std::tuple<Bars, QSize>>& info)
{
    return testing::PrintToString(std::get<Bars>(info.param))
        + testing::PrintToString(std::get<QSize>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Bars, WindowView,
    testing::Combine(
        testing::Values(Bars::AllShown, Bars::ToolBarHidden), testing::ValuesIn(kWindowSizes)),
    Named);

} // namespace
} // namespace nalvor
