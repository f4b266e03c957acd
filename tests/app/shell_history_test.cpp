// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_bar.h"
#include "app/learning_curve_dock.h"
#include "app/main_frame.h"
#include "app/message_pane.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/run_cycle_driver.h"
#include "app/shell_modal.h"
#include "commands/command_table.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"
#include "commands/run/run_history.h"
#include "commands/run/training_observers.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "core/simulator.h"
#include "decoded_gif.h"
#include "display/neuron_story.h"
#include "engine/weight_init.h"
#include "files/pattern_file.h"
#include "render/display_image.h"
#include "render/qt_string.h"
#include "test_folder.h"
#include "window_screen.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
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
    // A new run drops the copies of the one before, so the vector holds a single run and its
    // indexes line up with the frames of m_history.
    void RunStarted(const Simulator&, std::uint16_t) override { copies.clear(); }
    void IterationTrained(const Simulator&) override { }
    void MapRefreshed(const Simulator& sim) override
    {
        // The simulator goes on changing with the next iterations, so a kept reference would give
        // the final map for each refresh; the copy freezes this one.
        copies.push_back(std::make_unique<Simulator>(sim));
    }

    std::vector<std::unique_ptr<Simulator>> copies;
};

// Binary mode keeps the bytes of GIF and weight files as they are on disk. A file that cannot be
// opened yields an empty string, not an error, so a caller that compares two files must also check
// that one has content.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The constructor prepares a map ready to train but no window. A test calls MakeFrame first and
// TrainStepByStep after it, because the latter reaches the bar through m_frame.
class HistoryBarTest : public testing::Test
{
protected:
    HistoryBarTest()
        : m_sim(std::make_unique<Simulator>())
        , m_ui(*m_sim)
    {
        // The speed and other remembered choices outlive a window, so they are cleared before any
        // frame is built; otherwise one test's speed would be the next one's starting value.
        QSettings().clear();
        SimulatorState& state = m_sim->state;
        state.currentFile = NALVOR_SOURCE_DIR "/dat/colores.in";
        // A constructor cannot return early, which ASSERT_EQ needs, so a failed read is recorded
        // with EXPECT_EQ and construction goes on.
        EXPECT_EQ(ReadPatterns(*m_sim), 0);
        state.patternFile = state.currentFile;
        state.typeEnabled.fill(1);
        // With 23 iterations and a refresh every 5 the last refresh falls off the regular steps:
        // the map is drawn at 0, 1, 6, 11, 16, 21 and 23, seven frames in all.
        state.totalIterations = 23;
        state.epsilonIterations = 20;
        state.deltaIterations = 20;
        state.refreshEvery = 5;
        // Normalising works on the weights just drawn, so it comes second. No weight file is read
        // here, hence the loaded mark is set by hand.
        RandomizeWeights(*m_sim, 7);
        NormalizeWeights(*m_sim);
        state.weightsLoaded = 1;
        // From here a run reports to the curve, the history and the copies alike. The observers
        // are declared after m_ui, but the constructor's body runs once every member exists, so
        // the address is good.
        m_ui.training = &m_observers;
    }

    // A second call replaces the window and its driver while the simulator, the history and the
    // stored settings stay, which is how the speed tests imitate the next session.
    void MakeFrame()
    {
        m_frame = std::make_unique<CMainFrame>();
        m_frame->Create(*m_sim, m_ui, m_dialogs, m_curve);
        m_driver = std::make_unique<RunCycleDriver>(*m_sim, m_ui, nullptr);
        // The bar is handed the driver whose pace it sets, so the driver has to exist before this
        // call.
        m_frame->CreateHistoryBar(m_history, *m_driver);
        m_frame->show();
        // The screen comparisons need a window that has really been painted, and they match pixel
        // for pixel only at the device scale the test run asked for.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        ASSERT_DOUBLE_EQ(m_frame->devicePixelRatio(), test::RequestedScale());
    }

    // Steps the run directly in a loop, without the driver, so no speed limit or timer plays a
    // part and the whole run is over when the method returns.
    void TrainStepByStep()
    {
        m_sim->state.runState = kRunRequested;
        // The bound of 1000 steps keeps a run that does not reach idle from hanging the test; the
        // assertion after the loop turns that case into a failure.
        for (int steps = 0; m_sim->state.runState != kRunIdle && steps < 1000; ++steps) {
            RunCycleStep(*m_sim, m_ui);
        }
        ASSERT_EQ(m_sim->state.runState, kRunIdle);
        m_curve.FinishMeasuring();
        // With the driver bypassed, the bar is told by hand to take up the run's frames.
        Bar().Follow();
    }

    HistoryBar& Bar() const { return *m_frame->History(); }

    // What the window shows of a widget of its own, after the repaints it was asked for.
    static QImage OnScreen(const QWidget& widget)
    {
        // Qt queues repaints as events, so without this the picture taken would still be the one
        // from before the last slider move.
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
        // The offscreen render is cut to the rectangle of the shown image, so that both have the
        // same size when they are compared.
        return test::Compare(shown, rendered.copy(shown.rect())).pixels;
    }

    // The order of these members matters: m_ui is built from *m_sim, and m_observers takes the
    // addresses of the curve, the history and the copies declared before it.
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
    // The command is a toggle: this first trigger opens the bar, and the second, near the end of
    // the test, closes it and must bring the map in memory back.
    QAction* item = m_frame->Document().Action(CommandId::RunHistory);
    ASSERT_FALSE(Bar().isVisible());
    item->trigger();
    ASSERT_TRUE(Bar().isVisible());

    // Taken after training and before the slider moves, this snapshot is what the state, weights
    // and results are held against once every frame has been viewed.
    const auto before = std::make_unique<Simulator>(*m_sim);
    ASSERT_EQ(m_history.FrameCount(), m_copies.copies.size());
    // The maximum equals the number of frames, not one less: with seven frames, positions 0 to 6
    // show the past and position 7 shows the map in memory, where the bar opens.
    ASSERT_EQ(Bar().Slider().maximum(), static_cast<int>(m_history.FrameCount()));
    EXPECT_EQ(Bar().IterationLabel().text(), QStringLiteral("Mapa en memoria"));
    for (std::size_t i = 0; i < m_history.FrameCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        Bar().Slider().setValue(static_cast<int>(i));
        EXPECT_EQ(DifferentPixels(*m_copies.copies[i]), 0);
        const int iteration = m_history.Frame(i).HistoryIteration();
        EXPECT_EQ(Bar().IterationLabel().text(),
            QStringLiteral("Iteración %1 de %2").arg(iteration).arg(23));
        // The curve follows the slider too, and its moment is the iteration of the frame, not the
        // frame's index: frame 2 stands for iteration 6.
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
    // The slider goes back to a past frame before the bar is closed; from the right end, closing
    // would prove nothing about leaving the history.
    Bar().Slider().setValue(1);
    EXPECT_TRUE(m_frame->View().ShowingPast());
    item->trigger();
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_FALSE(m_frame->View().ShowingPast());
    EXPECT_EQ(DifferentPixels(*m_sim), 0);
}

// What a screen reader reads of the bar: each control by its label or its tooltip, and the
// slider's place as the iteration it shows.
TEST_F(HistoryBarTest, AScreenReaderReadsTheBarsControlsAndTheIterationShown)
{
    MakeFrame();
    TrainStepByStep();
    m_frame->Document().Action(CommandId::RunHistory)->trigger();
    // The lambda returns a value, so it cannot use ASSERT_NE; a missing interface is recorded as a
    // failure and an empty text is returned in place of a null dereference.
    const auto text = [](QObject* object, QAccessible::Text kind) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(accessible, nullptr);
        return accessible != nullptr ? accessible->text(kind) : QString();
    };
    struct Case
    {
        QWidget* control;
        const char* name;
    };
    // The play button is found as the bar's first action and the two boxes by their type, so the
    // table depends on the bar's order and on its first box of each type. The spaces around two of
    // the names belong to the expected text.
    const Case cases[] = { { Bar().widgetForAction(Bar().actions().at(0)),
                               "Reproducir o detener la historia" },
        { &Bar().Slider(), "Historia del entrenamiento" },
        { Bar().findChild<QSpinBox*>(), " Cuadros por segundo: " },
        { Bar().findChild<QComboBox*>(), " Velocidad: " } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(text(c.control, QAccessible::Name), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(
        text(Bar().findChild<QComboBox*>(), QAccessible::Value), QStringLiteral("sin límite"));

    // The map drawn when the run starts, after its first iteration, every 5 and after the
    // last of 23.
    const int iterations[] = { 0, 1, 6, 11, 16, 21, 23 };
    // The count is checked first, since the loop below takes each slider position as an index into
    // the expected iterations.
    ASSERT_EQ(m_history.FrameCount(), std::size(iterations));
    EXPECT_EQ(text(&Bar().Slider(), QAccessible::Value), QStringLiteral("Mapa en memoria"));
    for (std::size_t i = 0; i < std::size(iterations); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        Bar().Slider().setValue(static_cast<int>(i));
        EXPECT_EQ(text(&Bar().Slider(), QAccessible::Value),
            QStringLiteral("Iteración %1 de 23").arg(iterations[i]));
    }
}

TEST_F(HistoryBarTest, ADisplayChosenOverAPastFrameShowsTheMapInMemory)
{
    test::TestFolder folder;
    MakeFrame();
    TrainStepByStep();
    // The scripted user answers file questions with this name. The map saved here is the weight
    // file that the U-matrix command is answered with further down.
    m_ui.fileAnswer = (folder.Path() / "colores.w").string();
    m_frame->Document().Action(CommandId::SaveWeights)->trigger();
    m_frame->Document().Action(CommandId::RunHistory)->trigger();
    struct Case
    {
        CommandId command;
        bool showsTheMapInMemory;
    };
    // The sound's switch chooses no display; the U-matrix and the hit map do.
    const Case cases[] = { { CommandId::Sound, false }, { CommandId::UMatrix, true },
        { CommandId::HitMap, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        // Each round starts from frame 1 again, because a command that shows the map in memory
        // leaves the slider at its right end.
        Bar().Slider().setValue(1);
        ASSERT_TRUE(m_frame->View().ShowingPast());
        // The hit map is answered with the pattern file and the others with the saved weights.
        m_ui.fileAnswer = c.command == CommandId::HitMap ? m_sim->state.patternFile
                                                         : (folder.Path() / "colores.w").string();
        m_frame->Document().Action(c.command)->trigger();
        EXPECT_EQ(m_frame->View().ShowingPast(), !c.showsTheMapInMemory);
        // Both sides are truth values: the slider stands at its right end exactly when the command
        // is one that leaves the past.
        EXPECT_EQ(Bar().Slider().value() == Bar().Slider().maximum(), c.showsTheMapInMemory);
        if (c.showsTheMapInMemory) {
            // The picture is thrown away; what counts is the paint it forces, after which the
            // pending computation must be marked as done.
            OnScreen(m_frame->View());
            EXPECT_EQ(m_sim->state.recomputeOnPaint, 0) << "the display was computed and drawn";
            EXPECT_EQ(DifferentPixels(*m_sim), 0);
        }
    }
}

TEST_F(HistoryBarTest, TheAnimationHoldsEachRefreshAsTheWindowPaintedItWithAnimatesOptions)
{
    test::TestFolder folder;
    MakeFrame();
    QAction* save = m_frame->Document().Action(CommandId::SaveAnimation);
    // Before any training there are no frames, so the command ends in a message and opens no
    // options dialog.
    save->trigger();
    EXPECT_EQ(m_ui.What().back(),
        "Message No hay historia del entrenamiento que grabar: entrene un mapa en esta ventana y "
        "podrá grabar su animación");
    TrainStepByStep();

    // The options' dialog, as the user leaves it: what it proposed, then what it was given.
    struct Options
    {
        int width;
        int height;
        int delayMs;
        bool printColours;
    };
    // The handler is set up before the trigger because the dialog is modal: it has to be answered
    // from inside, while the trigger is still waiting for it to close.
    const auto saveWith = [&](std::optional<Options> given, Options& proposed) {
        test::WhenModalOpens([&](QWidget* modal) {
            const QList<QSpinBox*> boxes = modal->findChildren<QSpinBox*>();
            auto* print = modal->findChild<QCheckBox*>();
            ASSERT_EQ(boxes.size(), 3);
            ASSERT_NE(print, nullptr);
            // The proposal is read before anything is changed, also when the user cancels. The
            // boxes are told apart by their order alone: width, height, delay.
            proposed = { boxes[0]->value(), boxes[1]->value(), boxes[2]->value(),
                print->isChecked() };
            if (!given) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            boxes[0]->setValue(given->width);
            boxes[1]->setValue(given->height);
            boxes[2]->setValue(given->delayMs);
            print->setChecked(given->printColours);
            static_cast<QDialog*>(modal)->accept();
        });
        save->trigger();
    };

    struct Case
    {
        const char* file;
        std::optional<Options> given; // none to cancel
        Options proposed;
    };
    // The order of the cases matters, since each proposal is the last accepted choice. The second
    // case accepts 320 by 240 at 100 ms with print colours; the third is proposed these and
    // cancels; the fourth is proposed them again, so cancelling altered nothing.
    const Case cases[] = {
        { "animate.gif", Options { 640, 480, 200, false }, { 640, 480, 200, false } },
        { "pequena.gif", Options { 320, 240, 100, true }, { 640, 480, 200, false } },
        { "cancelada.gif", std::nullopt, { 320, 240, 100, true } },
        { "historia.png", Options { 320, 240, 100, true }, { 320, 240, 100, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Calls and statuses pile up over the rounds, so they are emptied here; the checks for no
        // call, and for exactly one status, would otherwise see earlier rounds.
        m_ui.calls.clear();
        m_ui.statuses.clear();
        m_ui.fileAnswer = (folder.Path() / c.file).string();
        Options proposed {};
        saveWith(c.given, proposed);
        EXPECT_EQ(proposed.width, c.proposed.width) << "the options given last";
        EXPECT_EQ(proposed.height, c.proposed.height);
        EXPECT_EQ(proposed.delayMs, c.proposed.delayMs);
        EXPECT_EQ(proposed.printColours, c.proposed.printColours);
        if (!c.given) {
            EXPECT_TRUE(m_ui.What().empty()) << "no file is asked for";
            continue;
        }
        if (!std::string_view(c.file).ends_with(".gif")) {
            EXPECT_EQ(m_ui.What().back(),
                "Message «" + *m_ui.fileAnswer + "»: la animación ha de tener la extensión .gif");
            continue;
        }
        // With the seven frames of this run, the first case expects six delays of 200 ms and then
        // one of 2000 ms.
        std::vector<int> delays;
        const std::vector<QImage> frames = test::DecodedGif(FileText(*m_ui.fileAnswer), &delays);
        ASSERT_EQ(frames.size(), m_copies.copies.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            // animate's frame of that size and colours, text without smoothed edges.
            Simulator shown = *m_copies.copies[i];
            // The switch to print colours is made on a local copy, which leaves the recorded
            // refresh as it was for the later cases.
            shown.state.printing = c.given->printColours ? 1 : 0;
            EXPECT_TRUE(
                frames[i] == DisplayImage(shown, QSize(c.given->width, c.given->height), false));
            // The last at least 2 s.
            EXPECT_EQ(delays[i], i + 1 == frames.size() ? 2000 : c.given->delayMs);
        }
        EXPECT_EQ(m_ui.statuses,
            std::vector<std::string> { "Animación de " + std::to_string(frames.size())
                + " cuadros grabada en «" + *m_ui.fileAnswer + "»" });
    }
}

TEST_F(HistoryBarTest, TheTooltipTellsOfTheFrameShown)
{
    MakeFrame();
    TrainStepByStep();
    m_frame->Document().Action(CommandId::RunHistory)->trigger();
    // The logical space measures 640 by 480 and is scaled to the widget, so in a view of 1280 by
    // 960 the logical point (20, 50) lands on (40, 100).
    CNalvorView& view = m_frame->View();
    // Inside the square of neuron (0, 0), whose square starts at (10, 40) of the logical space.
    const QPoint inside(view.width() * 20 / 640, view.height() * 50 / 480);
    // The help event is sent directly, so the tooltip is set by the time sendEvent returns and no
    // hovering delay has to be waited for.
    const auto tip = [&view, inside] {
        QHelpEvent help(QEvent::ToolTip, inside, view.mapToGlobal(inside));
        QCoreApplication::sendEvent(&view, &help);
        return QToolTip::text();
    };
    // The tooltip is rich text: the expected story is escaped as HTML here and its line breaks
    // become br tags at the comparisons.
    const auto storyOf = [](const Simulator& sim) {
        return ToQString(NeuronStory(sim, { 0, 0 })).toHtmlEscaped();
    };
    // If the first frame and the final map told the same story, the checks below would pass
    // whichever of them the tooltip described.
    ASSERT_NE(storyOf(*m_copies.copies.front()), storyOf(*m_sim)) << "the frames tell apart";
    Bar().Slider().setValue(0);
    EXPECT_TRUE(tip().contains(
        storyOf(*m_copies.copies.front()).replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    Bar().Slider().setValue(Bar().Slider().maximum());
    EXPECT_TRUE(tip().contains(storyOf(*m_sim).replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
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
    // The test asks that something changes, without fixing the mark's shape or place; going back
    // to the map in memory must then restore the curve to the pixel.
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
    // No events have been processed since Play, so this is the starting position: playing begins
    // at the first frame although the slider stood at the right end.
    EXPECT_EQ(Bar().Slider().value(), 0);
    // Playing ends on the last recorded frame, one position short of the slider's maximum, which
    // is the map in memory.
    const int last = static_cast<int>(m_history.FrameCount()) - 1;
    EXPECT_TRUE(QTest::qWaitFor([this, last] { return Bar().Slider().value() == last; }, 20000));
    // Reaching the last frame and stopping are awaited separately, as the bar may still count as
    // playing when that frame appears.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Bar().Playing(); }, 20000));

    // One value is altered in place, with no file read and no command. Follow must notice by
    // itself that the patterns are no longer those of the recorded run and empty the history.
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
        // The interval is in whole milliseconds: 1 iteration a second gives 1000, 20 give 50 and
        // 500 give 2. Speed 0 means no limit and is kept away from the division.
        EXPECT_EQ(m_driver->StepInterval(), speed == 0 ? 0 : 1000 / speed);
    }
    Bar().SetSpeed(50);
    // The new frame comes with a new driver, so the interval of 20 ms, from 1000 / 50, shows that
    // the remembered speed is also applied and not merely displayed.
    MakeFrame();
    EXPECT_EQ(Bar().Speed(), 50) << "the next window keeps the speed";
    EXPECT_EQ(m_driver->StepInterval(), 20);
}

TEST_F(HistoryBarTest, ASpeedLimitIsInSightAndWhileTrainingTheStatusBarSaysSo)
{
    MakeFrame();
    MessagePane& pane = m_frame->Messages();
    // The state is written behind the window's back, so UpdateActions is what carries it to the
    // status bar.
    const auto showRunState = [this](int runState) {
        m_sim->state.runState = runState;
        m_frame->Document().UpdateActions();
    };
    struct Case
    {
        int speed;
        QString indicator; // none when hidden
        QString whileTraining;
    };
    // Speed 1 checks the singular wording. Speed 0 comes last, so that the indicator has something
    // to lose when the limit is lifted.
    const Case cases[] = {
        { 20, QStringLiteral(" Velocidad: 20 iteraciones/s "),
            QStringLiteral("Entrenando a 20 iteraciones/s como máximo (Velocidad)") },
        { 1, QStringLiteral(" Velocidad: 1 iteración/s "),
            QStringLiteral("Entrenando a 1 iteración/s como máximo (Velocidad)") },
        { 0, QString(), QStringLiteral("Preparado") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Bar().SetSpeed(c.speed);
        EXPECT_EQ(!pane.SpeedIndicator().isHidden(), !c.indicator.isEmpty());
        if (!c.indicator.isEmpty()) {
            EXPECT_EQ(pane.SpeedIndicator().text(), c.indicator);
        }
        showRunState(kRunTraining);
        EXPECT_EQ(pane.IdleText(), c.whileTraining);
        showRunState(kRunIdle);
        EXPECT_EQ(pane.IdleText(), QStringLiteral("Preparado"));
    }
    // A speed remembered from an earlier session is in sight from the start.
    Bar().SetSpeed(50);
    MakeFrame();
    EXPECT_FALSE(m_frame->Messages().SpeedIndicator().isHidden());
    EXPECT_EQ(m_frame->Messages().SpeedIndicator().text(),
        QStringLiteral(" Velocidad: 50 iteraciones/s "));
}

TEST_F(HistoryBarTest, WhatWasWrittenIsToldUntilTheNextMenuOrRun)
{
    MakeFrame();
    MessagePane& pane = m_frame->Messages();
    pane.Tell(QStringLiteral("Pesos grabados en «/aula/mapa.w»"));
    EXPECT_EQ(pane.IdleText(), QStringLiteral("Pesos grabados en «/aula/mapa.w»"));
    EXPECT_EQ(pane.IdleToolTip(), QStringLiteral("Pesos grabados en «/aula/mapa.w»"));
    // A run that starts speaks for itself; what its end saved stays told.
    pane.FollowRunState(kRunTraining);
    EXPECT_EQ(pane.IdleText(), QStringLiteral("Preparado"));
    pane.Tell(QStringLiteral("Pesos grabados en «/aula/mapa.w»"));
    pane.FollowRunState(kRunIdle);
    EXPECT_EQ(pane.IdleText(), QStringLiteral("Pesos grabados en «/aula/mapa.w»"));
    QMenu* menu = m_frame->menuBar()->actions().constFirst()->menu();
    ASSERT_NE(menu, nullptr);
    // Unlike exec, popup returns at once, which lets the test look at the pane while the menu is
    // open.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    EXPECT_EQ(pane.IdleText(), QString());
    menu->hide();
    // Opening the menu has dropped the saved-file message for good: once it closes the pane falls
    // back to the ready text.
    EXPECT_EQ(pane.IdleText(), QStringLiteral("Preparado"));
    EXPECT_EQ(pane.IdleToolTip(), QString());
}

TEST_F(HistoryBarTest, ASpeedLimitChangesNoWeightFile)
{
    test::TestFolder folder;
    // Both runs start from this copy, weights included; a second run that went on from the first
    // one's map would write another file whatever the speed.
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
        // The driver runs the training here, not TrainStepByStep, because the speed limit acts
        // through the driver's timer. At 200 iterations a second the step interval is 5 ms.
        m_driver->FollowRunState();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_sim->state.runState == kRunIdle; }, 30000));
    }
    const std::string unlimited = FileText(files[0]);
    // A file that was not written reads as empty, and two missing files would compare equal.
    EXPECT_FALSE(unlimited.empty());
    EXPECT_EQ(FileText(files[1]), unlimited);
}

} // namespace
} // namespace nalvor
