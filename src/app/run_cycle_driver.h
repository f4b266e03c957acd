// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace nalvor {

struct Simulator;
class ShellUi;

// Calls RunCycleStep from a zero-interval timer, so that every pending event is handled between
// two steps, and only while a run is requested or in progress. Like an idle hook, it rests while
// any modal dialog, message box or menu is open, and goes on once it has closed.
class RunCycleDriver : public QObject
{
    Q_OBJECT

public:
    RunCycleDriver(
        Simulator& sim, ShellUi& ui, std::function<void()> afterStep, QObject* parent = nullptr);

    // Starts or stops the timer to match runState; called whenever a command may have changed it.
    void FollowRunState();
    bool IsRunning() const { return m_timer.isActive(); }

    // The least time between two steps, which holds a run to so many iterations a second; 0,
    // the default, for none. Only the pace changes, never what a step does.
    void SetStepInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    int StepInterval() const { return m_timer.interval(); }

    // One step, unless one is already in progress (its message box or file dialog is open);
    // after a step that ends a run, a repaint of the whole view.
    void Step();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Simulator& m_sim;
    ShellUi& m_ui;
    std::function<void()> m_afterStep;
    QTimer m_timer;
    bool m_inStep = false;
};

} // namespace nalvor
