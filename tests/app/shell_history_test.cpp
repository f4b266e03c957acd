// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_bar.h"
#include "app/learning_curve_dock.h"
#include "app/main_frame.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/run_cycle_driver.h"
#include "commands/command_table.h"
#include "commands/learning_curve_log.h"
#include "commands/run_cycle.h"
#include "commands/run_history.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "commands/training_observers.h"
#include "core/simulator.h"
#include "engine/weight_init.h"
#include "files/pattern_file.h"
#include "test_folder.h"
#include "window_screen.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace nalvor {
namespace {

// A copy of the simulator at each refresh, as the window paints it after that step.
class RefreshCopies final : public TrainingObserver
{
public:
    void RandomWeightsDrawn(const Simulator&, std::uint16_t) override { }
    void RunStarted(const Simulator&, std::uint16_t) override { copies.clear(); }
    void IterationTrained(const Simulator&) override { }
    void MapRefreshed(const Simulator& sim) override
    {
        copies.push_back(std::make_unique<Simulator>(sim));
    }

    std::vector<std::unique_ptr<Simulator>> copies;
};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HistoryBarTest : public testing::Test
{
protected:
    HistoryBarTest()
        : m_sim(std::make_unique<Simulator>())
        , m_ui(*m_sim)
    {
        QSettings().clear();
        SimulatorState& state = m_sim->state;
        state.currentFile = NALVOR_SOURCE_DIR "/dat/colores.in";
        EXPECT_EQ(ReadPatterns(*m_sim), 0);
        state.patternFile = state.currentFile;
        state.typeEnabled.fill(1);
        state.totalIterations = 23;
        state.epsilonIterations = 20;
        state.deltaIterations = 20;
        state.refreshEvery = 5;
        RandomizeWeights(*m_sim, 7);
        NormalizeWeights(*m_sim);
        state.weightsLoaded = 1;
        m_ui.training = &m_observers;
    }

    void MakeFrame()
    {
        m_frame = std::make_unique<CMainFrame>();
        m_frame->Create(*m_sim, m_ui, m_dialogs, m_curve);
        m_driver = std::make_unique<RunCycleDriver>(*m_sim, m_ui, nullptr);
        m_frame->CreateHistoryBar(m_history, *m_driver);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        ASSERT_DOUBLE_EQ(m_frame->devicePixelRatio(), test::RequestedScale());
    }

    void TrainStepByStep()
    {
        m_sim->state.runState = kRunRequested;
        for (int steps = 0; m_sim->state.runState != kRunIdle && steps < 1000; ++steps) {
            RunCycleStep(*m_sim, m_ui);
        }
        ASSERT_EQ(m_sim->state.runState, kRunIdle);
        m_curve.FinishMeasuring();
        Bar().Follow();
    }

    HistoryBar& Bar() const { return *m_frame->History(); }

    // What the window shows of a widget of its own, after the repaints it was asked for.
    static QImage OnScreen(const QWidget& widget)
    {
        QCoreApplication::processEvents();
        const QImage shown = test::OnScreen(widget);
        EXPECT_FALSE(shown.isNull());
        return shown;
    }

    // The pixels where the view on the screen and the offscreen render of sim differ.
    int DifferentPixels(const Simulator& sim) const
    {
        const QImage shown = OnScreen(m_frame->View());
        const QImage rendered = test::RenderedOffscreen(sim, test::DeviceSize(m_frame->View()));
        return test::Compare(shown, rendered.copy(shown.rect())).pixels;
    }

    std::unique_ptr<Simulator> m_sim;
    test::ScriptedShellUi m_ui;
    test::CancelledDialogs m_dialogs;
    LearningCurveLog m_curve;
    RunHistory m_history;
    RefreshCopies m_copies;
    TrainingObservers m_observers { &m_curve, &m_history, &m_copies };
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<RunCycleDriver> m_driver;
};

TEST_F(HistoryBarTest, TheSliderDrawsEachRefreshAsTheWindowPaintedItAndChangesNothing)
{
    MakeFrame();
    TrainStepByStep();
    m_frame->CurveDock().show();
    QAction* item = m_frame->Document().Action(CommandId::RunHistory);
    ASSERT_FALSE(Bar().isVisible());
    item->trigger();
    ASSERT_TRUE(Bar().isVisible());

    const auto before = std::make_unique<Simulator>(*m_sim);
    ASSERT_EQ(m_history.FrameCount(), m_copies.copies.size());
    ASSERT_EQ(Bar().Slider().maximum(), static_cast<int>(m_history.FrameCount()));
    EXPECT_EQ(Bar().IterationLabel().text(), QStringLiteral("Mapa en memoria"));
    for (std::size_t i = 0; i < m_history.FrameCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        Bar().Slider().setValue(static_cast<int>(i));
        EXPECT_EQ(DifferentPixels(*m_copies.copies[i]), 0);
        const int iteration = m_history.Frame(i).HistoryIteration();
        EXPECT_EQ(Bar().IterationLabel().text(),
            QStringLiteral("Iteración %1 de %2").arg(iteration).arg(23));
        EXPECT_EQ(m_frame->CurveDock().View().Moment(), iteration);
    }
    EXPECT_EQ(m_sim->state, before->state);
    EXPECT_EQ(m_sim->weightMap.weights, before->weightMap.weights);
    EXPECT_EQ(m_sim->results, before->results);

    // The right end is the map in memory; so is leaving the history.
    Bar().Slider().setValue(Bar().Slider().maximum());
    EXPECT_FALSE(m_frame->View().ShowingPast());
    EXPECT_FALSE(m_frame->CurveDock().View().Moment().has_value());
    EXPECT_EQ(DifferentPixels(*m_sim), 0);
    Bar().Slider().setValue(1);
    EXPECT_TRUE(m_frame->View().ShowingPast());
    item->trigger();
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(m_frame->View().ShowingPast());
    EXPECT_EQ(DifferentPixels(*m_sim), 0);
}

TEST_F(HistoryBarTest, TheCurveMarksTheMomentShown)
{
    MakeFrame();
    TrainStepByStep();
    LearningCurveView& curve = m_frame->CurveDock().View();
    m_frame->CurveDock().show();
    m_frame->Document().Action(CommandId::RunHistory)->trigger();
    const QImage unmarked = OnScreen(curve);
    Bar().Slider().setValue(2);
    const QImage marked = OnScreen(curve);
    EXPECT_GT(test::Compare(unmarked, marked).pixels, 0);
    Bar().Slider().setValue(Bar().Slider().maximum());
    EXPECT_EQ(test::Compare(unmarked, OnScreen(curve)).pixels, 0);
}

TEST_F(HistoryBarTest, PlayingRunsThroughTheFramesAndOtherPatternsForgetThem)
{
    MakeFrame();
    TrainStepByStep();
    m_frame->Document().Action(CommandId::RunHistory)->trigger();
    Bar().Play();
    EXPECT_EQ(Bar().Slider().value(), 0);
    const int last = static_cast<int>(m_history.FrameCount()) - 1;
    EXPECT_TRUE(QTest::qWaitFor([this, last] { return Bar().Slider().value() == last; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Bar().Playing(); }, 20000));

    m_sim->patternSet.patterns[0][0][0] += 0.5F;
    Bar().Follow();
    EXPECT_TRUE(m_history.Empty());
    EXPECT_FALSE(m_frame->View().ShowingPast());
    EXPECT_EQ(Bar().IterationLabel().text(), QStringLiteral("Sin historia"));
}

TEST_F(HistoryBarTest, TheSpeedPacesTheDriverAndIsRemembered)
{
    MakeFrame();
    EXPECT_EQ(Bar().Speed(), 0);
    EXPECT_EQ(m_driver->StepInterval(), 0);
    for (const int speed : { 1, 20, 500, 0 }) {
        SCOPED_TRACE(speed);
        Bar().SetSpeed(speed);
        EXPECT_EQ(Bar().Speed(), speed);
        EXPECT_EQ(m_driver->StepInterval(), speed == 0 ? 0 : 1000 / speed);
    }
    Bar().SetSpeed(50);
    MakeFrame();
    EXPECT_EQ(Bar().Speed(), 50) << "the next window keeps the speed";
    EXPECT_EQ(m_driver->StepInterval(), 20);
}

TEST_F(HistoryBarTest, ASpeedLimitChangesNoWeightFile)
{
    test::TestFolder folder;
    const auto start = std::make_unique<Simulator>(*m_sim);
    MakeFrame();
    std::vector<std::string> files;
    for (const int speed : { 0, 200 }) {
        SCOPED_TRACE(speed);
        *m_sim = *start;
        m_sim->state.totalIterations = 8;
        Bar().SetSpeed(speed);
        files.push_back((folder.Path() / ("pesos" + std::to_string(speed) + ".w")).string());
        m_ui.fileAnswer = files.back();
        m_sim->state.runState = kRunRequested;
        m_driver->FollowRunState();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_sim->state.runState == kRunIdle; }, 30000));
    }
    const std::string unlimited = FileText(files[0]);
    EXPECT_FALSE(unlimited.empty());
    EXPECT_EQ(FileText(files[1]), unlimited);
}

} // namespace
} // namespace nalvor
