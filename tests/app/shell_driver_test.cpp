// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_cycle_driver.h"
#include "commands/shell_scripted_ui.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::MakeTrainingSimulator;
using test::ScriptedShellUi;

// Tests how RunCycleDriver advances a training run from the event loop and when it rests. The
// tests set runState themselves and call FollowRunState, which starts or stops the driver to
// match; after that, steps happen only while events are processed. One test calls Step directly to
// try nested calls. The last two check that an open dialog or popup menu holds the iteration still
// and that the run then resumes by itself.
bool RunActive(const Simulator& sim)
{
    return sim.state.runState == kRunRequested || sim.state.runState == kRunTraining;
}

TEST(RunCycleDriver, RunsAWholeRunFromTheEventLoopAndThenRests)
{
    auto sim = MakeTrainingSimulator(6, 2);
    ScriptedShellUi ui(*sim);
    int afterSteps = 0;
    RunCycleDriver driver(*sim, ui, [&afterSteps] { ++afterSteps; });
    sim->state.runState = kRunRequested;

    driver.FollowRunState();
    ASSERT_TRUE(driver.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!RunActive(*sim), 20000);

    // Six iterations take seven steps, one more than are trained. In the same way, the run of one
    // iteration further down needs two calls of Step.
    EXPECT_EQ(afterSteps, 7);
    EXPECT_EQ(sim->state.iteration, 6.0);
    EXPECT_FALSE(driver.IsRunning());
}

TEST(RunCycleDriver, TimerRunsOnlyWhileARunIsRequestedOrInProgress)
{
    auto sim = MakeTrainingSimulator(6, 2);
    ScriptedShellUi ui(*sim);
    RunCycleDriver driver(*sim, ui, {});
    // Covers starting from a resting state, staying active from requested to training, and
    // stopping again. No events are processed in between, so no timer step can change runState.
    for (const int runState : { kRunIdle, kRunRecall, kRunRequested, kRunTraining, kRunIdle }) {
        SCOPED_TRACE(runState);
        sim->state.runState = runState;
        driver.FollowRunState();
        EXPECT_EQ(driver.IsRunning(), runState == kRunRequested || runState == kRunTraining);
    }
}

TEST(RunCycleDriver, StepIsNotReenteredWhileTheEndOfRunMessageIsOpen)
{
    auto sim = MakeTrainingSimulator(1, 10);
    ScriptedShellUi ui(*sim);
    RunCycleDriver driver(*sim, ui, {});
    // While the message box and the save dialog are open, the loop keeps running and would
    // call for further steps.
    ui.whileModal = [&driver] {
        // Tries to re-enter the step through the event loop and by a direct call. A nested step
        // that got through would add entries to the expected list of calls.
        QCoreApplication::processEvents();
        driver.Step();
        QCoreApplication::processEvents();
    };
    sim->state.runState = kRunRequested;

    driver.Step();
    driver.Step();

    // The end steps once, then the repaint of the map as it stands once the run has ended.
    const std::vector<std::string> expected { "RepaintAll", "RepaintAll", "RepaintAll",
        "Tone 200 200", "Message Entrenamiento concluído",
        "ChooseFile Grabar pesos del entrenamiento", "RepaintAll" };
    EXPECT_EQ(ui.What(), expected);
    // The last repaint was recorded with the run already idle, so it shows the finished map.
    EXPECT_EQ(ui.calls.back().runState, kRunIdle);
    EXPECT_EQ(sim->state.iteration, 1.0);
    EXPECT_EQ(sim->state.runState, kRunIdle);
}

TEST(RunCycleDriver, RunRestsWhileAModalDialogIsOpenAndGoesOnAfterIt)
{
    // The main window, which the dialog blocks and then unblocks.
    QWidget window;
    window.show();
    // So many iterations that the run doesn't end by itself while the dialog is being tested.
    auto sim = MakeTrainingSimulator(100000, 10);
    ScriptedShellUi ui(*sim);
    RunCycleDriver driver(*sim, ui, {});
    sim->state.runState = kRunRequested;
    driver.FollowRunState();
    QTRY_VERIFY_WITH_TIMEOUT(sim->state.iteration >= 2.0, 20000);

    // The two start values differ, so the comparison below fails if the timer's function never
    // runs.
    double whenOpened = -1.0;
    double beforeClosing = -2.0;
    QDialog dialog;
    // Fires inside exec(), once the dialog's own loop is running. The 50 rounds of events give a
    // driver that failed to rest the chance to move the iteration.
    QTimer::singleShot(0, &dialog, [&] {
        whenOpened = sim->state.iteration;
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::processEvents();
        }
        beforeClosing = sim->state.iteration;
        dialog.reject();
    });
    dialog.exec();

    EXPECT_EQ(beforeClosing, whenOpened);
    QTRY_VERIFY_WITH_TIMEOUT(sim->state.iteration > beforeClosing, 20000);
    EXPECT_TRUE(driver.IsRunning());
}

TEST(RunCycleDriver, RunRestsWhileAPopupMenuIsOpenAndGoesOnAfterIt)
{
    auto sim = MakeTrainingSimulator(100000, 10);
    ScriptedShellUi ui(*sim);
    RunCycleDriver driver(*sim, ui, {});
    sim->state.runState = kRunRequested;
    driver.FollowRunState();
    QTRY_VERIFY_WITH_TIMEOUT(sim->state.iteration >= 2.0, 20000);

    QMenu menu;
    menu.addAction(QStringLiteral("&Recuerdo"));
    // Unlike exec(), popup() returns at once, so the test itself has to keep the event loop going
    // with qWait.
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return menu.isVisible(); }));
    const double whenOpened = sim->state.iteration;
    QTest::qWait(100);
    EXPECT_EQ(sim->state.iteration, whenOpened);
    EXPECT_FALSE(driver.IsRunning());

    menu.hide();
    QTRY_VERIFY_WITH_TIMEOUT(sim->state.iteration > whenOpened, 20000);
    EXPECT_TRUE(driver.IsRunning());
}

} // namespace
} // namespace nalvor
