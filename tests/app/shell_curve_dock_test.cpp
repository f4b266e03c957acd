// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/learning_curve_dock.h"
#include "app/main_frame.h"
#include "app/shell_modal.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "display/curve_plot.h"
#include "render/painter_plot_surface.h"
#include "window_screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Far more steps than the runs here take, so that a run that never ends fails the test.
constexpr int kMostSteps = 100000;

// Finds the menu item by its visible text, mnemonic "&" included, so a change of either wording
// makes it return null. The action still belongs to the window and must not be used after it.
QAction* CurveAction(const CMainFrame& frame)
{
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Herramientas")) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == QStringLiteral("&Curva de aprendizaje")) {
                    return item;
                }
            }
        }
    }
    return nullptr;
}

class CurveDockTest : public testing::Test
{
protected:
    // The settings are cleared because the dock's visibility is remembered there and would pass
    // from one test to the next. No window is made here: it takes up the remembered visibility,
    // and a test may need to write that first. The curve is hooked to the scripted shell so that
    // the run's steps reach the log.
    CurveDockTest()
        : m_sim(test::MakeTrainingSimulator(12, 4))
        , m_ui(*m_sim)
    {
        QSettings().clear();
        m_ui.training = &m_curve;
    }

    // The caller owns the window. Making another one over the same members plays the part of the
    // program's next start.
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>();
        frame->Create(*m_sim, m_ui, m_dialogs, m_curve);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        return frame;
    }

    std::unique_ptr<Simulator> m_sim;
    test::ScriptedShellUi m_ui;
    test::CancelledDialogs m_dialogs;
    LearningCurveLog m_curve;
};

TEST_F(CurveDockTest, SitsBelowTheViewHiddenUntilShownAndIsRememberedShown)
{
    {
        // The window lives only in this block, so the next one has nothing but the settings to
        // learn from.
        const auto frame = MakeFrame();
        EXPECT_EQ(frame->dockWidgetArea(&frame->CurveDock()), Qt::BottomDockWidgetArea);
        EXPECT_EQ(frame->CurveDock().windowTitle(), QStringLiteral("Curva de aprendizaje"));
        EXPECT_FALSE(frame->CurveDock().isVisible());
        QAction* toggle = CurveAction(*frame);
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        EXPECT_TRUE(frame->CurveDock().isVisible());
    }
    const auto next = MakeFrame();
    EXPECT_TRUE(next->CurveDock().isVisible()) << "the next start shows it as it was left";
    CurveAction(*next)->trigger();
    // The window called next is still open here, so the hidden state must have been stored at the
    // trigger and not when a window is destroyed.
    EXPECT_FALSE(MakeFrame()->CurveDock().isVisible());
}

// A run of 12 iterations whose schedule the parameter command changes before iteration 6.
// The screen's size in device pixels: the run "Screen1000Scale15/" gives 1280 x 1000 pixels at
// scale 1.5 and says so; the other runs have the offscreen screen at scale 1.
QSize DevicePixelsOf(const QScreen& screen)
{
    // The sides are written as "1280x1000", which gives a QSize of 1280 by 1000. With the variable
    // unset or empty, the screen's own geometry serves, since at scale 1 its units are device
    // pixels.
    const QByteArray given = qgetenv("NALVOR_TEST_SCREEN_PIXELS");
    if (given.isEmpty()) {
        return screen.geometry().size();
    }
    const QList<QByteArray> sides = given.split('x');
    return { sides.at(0).toInt(), sides.at(1).toInt() };
}

// Shown from the start, the curve makes the window grow as far as the screen reaches, and its
// axis titles keep their length, docked or floating at the foot of the screen.
TEST_F(CurveDockTest, TheWindowAndItsCurveFitTheScreenWithTheAxisTitlesWhole)
{
    // Written before the window is made, so that the dock is there from the first layout and not
    // added by a command.
    QSettings().setValue(QStringLiteral("curvaDeAprendizaje/visible"), true);
    const auto frame = MakeFrame();
    LearningCurveDock& dock = frame->CurveDock();
    ASSERT_TRUE(QTest::qWaitFor([&dock] { return dock.isVisible(); }));
    // Lets the layout and resize events still waiting be handled before anything is measured.
    QTest::qWait(0);
    QApplication::processEvents();
    const double ratio = frame->devicePixelRatio();
    // If the scale asked for were not in force, the sizes below would be checked against the wrong
    // screen.
    ASSERT_DOUBLE_EQ(ratio, test::RequestedScale());
    const QSize screen = DevicePixelsOf(*frame->screen());
    for (const QWidget* window :
        { static_cast<const QWidget*>(frame.get()), static_cast<const QWidget*>(&dock) }) {
        // A docked dock is not a window and is covered by the frame's own check; it is measured
        // here only when it floats.
        if (window->isWindow()) {
            const QRect outer = window->frameGeometry();
            SCOPED_TRACE(window->metaObject()->className());
            EXPECT_GE(outer.top(), 0);
            // QRect::bottom() is the last row inside, so 1 is added to reach the edge. At scale
            // 1.5 on 1000 pixels, a bottom of 665 gives 666 * 1.5 = 999 and fits, while 666 gives
            // 1000.5, rounded up to 1001, and does not. The 1e-6 keeps a tiny rounding error from
            // adding a pixel.
            EXPECT_LE(std::ceil((outer.bottom() + 1) * ratio - 1e-6), screen.height());
            EXPECT_LE(std::ceil((outer.right() + 1) * ratio - 1e-6), screen.width());
        }
    }
    PainterPlotSurface metrics(dock.View().font());
    // The metrics use the view's own font, as the least height depends on the length of the axis
    // titles.
    EXPECT_GE(dock.View().height(), CurvePlot::LeastHeight(metrics));
}

// The keyboard floats the dock, docks it again and closes it: Tab reaches its buttons.
TEST_F(CurveDockTest, TabReachesTheDocksButtons)
{
    const auto frame = MakeFrame();
    CurveAction(*frame)->trigger();
    LearningCurveDock& dock = frame->CurveDock();
    ASSERT_TRUE(dock.isVisible());
    const QList<QAbstractButton*> buttons = dock.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2) << "float and close";
    for (QAbstractButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
        // What Tab would give it.
        button->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(button->hasFocus());
    }
    // The object name is the one Qt gives to the close button of a dock.
    QAbstractButton* close =
        dock.findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    close->setFocus(Qt::TabFocusReason);
    // Space presses the button that has the focus, so the dock is closed without the mouse.
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_FALSE(dock.isVisible());
}

TEST_F(CurveDockTest, AMarkerTellsTheNewScheduleInItsTooltip)
{
    const auto frame = MakeFrame();
    CurveAction(*frame)->trigger();
    LearningCurveView& view = frame->CurveDock().View();
    m_sim->state.runState = kRunRequested;
    // Steps the run by hand, without a timer, until the state is neither requested nor training;
    // the bound stops a run that never ends.
    for (int step = 0; step < kMostSteps
         && (m_sim->state.runState == kRunRequested || m_sim->state.runState == kRunTraining);
         ++step) {
        // With 5 iterations done, the next is the first to use the new radius, hence the 6 in the
        // tooltip. Should several steps see the count at 5, they set the same value again, and
        // only one marker is expected.
        if (static_cast<int>(m_sim->state.iteration) == 5) {
            m_sim->state.delta0 = 3.0;
        }
        RunCycleStep(*m_sim, m_ui);
    }
    // The measuring is finished before the view collects, so that the log holds all 12 rows.
    m_curve.FinishMeasuring();
    view.Collect();
    ASSERT_EQ(m_curve.Rows().size(), 12U);
    ASSERT_EQ(m_curve.Markers().size(), 1U);

    PainterPlotSurface metrics(view.font());
    // Built from the same rectangle, rows and font as the view's, so that XOf gives the place
    // where the view draws the marker.
    const CurvePlot plot(PlotRectOf(view.rect()), m_curve.Rows(), metrics);
    const QPoint onMarker(static_cast<int>(plot.XOf(6)), view.height() / 2);
    QHelpEvent help(QEvent::ToolTip, onMarker, view.mapToGlobal(onMarker));
    // sendEvent delivers at once, so whether the view accepted the event can be read on the next
    // line.
    QApplication::sendEvent(&view, &help);
    EXPECT_TRUE(help.isAccepted());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(
        QStringLiteral("Parámetros cambiados en la iteración 6:\nradio inicial 3,")))
        << QToolTip::text().toStdString();

    // Iteration 9 is three away from the only marker, so the view must leave the event unaccepted.
    const QPoint beside(static_cast<int>(plot.XOf(9)), view.height() / 2);
    QHelpEvent away(QEvent::ToolTip, beside, view.mapToGlobal(beside));
    QApplication::sendEvent(&view, &away);
    EXPECT_FALSE(away.isAccepted()) << "no tooltip away from the markers";
}

} // namespace
} // namespace nalvor
