#include "app/run_cycle_driver.h"

#include "commands/run_cycle.h"
#include "core/simulator.h"

#include <QApplication>
#include <QEvent>
#include <utility>

namespace nalvor {

namespace {

bool RunActive(int runState) { return runState == kRunRequested || runState == kRunTraining; }

} // namespace

RunCycleDriver::RunCycleDriver(
    Simulator& sim, ShellUi& ui, std::function<void()> afterStep, QObject* parent)
    : QObject(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_afterStep(std::move(afterStep))
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RunCycleDriver::Step);
    qApp->installEventFilter(this);
}

void RunCycleDriver::Wake()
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
    if (QApplication::activeModalWidget() != nullptr) {
        m_timer.stop();
        return;
    }
    m_inStep = true;
    RunCycleStep(m_sim, m_ui);
    m_inStep = false;
    if (m_afterStep) {
        m_afterStep();
    }
    Wake();
}

bool RunCycleDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked) {
        Wake();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nalvor
