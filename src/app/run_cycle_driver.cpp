// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_cycle_driver.h"

#include "commands/run/run_cycle.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>
#include <utility>

namespace nalvor {

namespace {

bool RunActive(int runState) { return runState == kRunRequested || runState == kRunTraining; }

// A modal dialog, a message box or an open menu: each holds the run, as a modal loop would.
bool WindowsHeld()
{
    return QApplication::activeModalWidget() != nullptr
        || QApplication::activePopupWidget() != nullptr;
}

bool IsPopup(QObject* object)
{
    const auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->windowType() == Qt::Popup;
}

} // namespace

RunCycleDriver::RunCycleDriver(
    Simulator& sim, ShellUi& ui, std::function<void()> afterStep, QObject* parent)
    : QObject(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_afterStep(std::move(afterStep))
{
    m_timer.setInterval(0);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RunCycleDriver::Step);
    qApp->installEventFilter(this);
}

void RunCycleDriver::FollowRunState()
{
    if (RunActive(m_sim.state.runState)) {
        if (!m_timer.isActive()) {
            m_timer.start();
        }
    } else {
        m_timer.stop();
    }
}

void RunCycleDriver::Step()
{
    if (m_inStep) {
        return;
    }
    if (WindowsHeld()) {
        m_timer.stop();
        return;
    }
    const bool training = m_sim.state.runState == kRunTraining;
    {
        const QScopedValueRollback inStep(m_inStep, true);
        RunCycleStep(m_sim, m_ui);
    }
    // The run's last repaint was painted while its message box and save dialog were open, with
    // the run still going, and closing them repaints nothing: the window keeps its pixels. The
    // view then shows the map as it now is, as any later paint would.
    if (training && m_sim.state.runState == kRunIdle) {
        m_ui.RepaintAll();
    }
    if (m_afterStep) {
        m_afterStep();
    }
    FollowRunState();
}

bool RunCycleDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked
        || (event->type() == QEvent::Hide && IsPopup(watched))) {
        FollowRunState();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nalvor
