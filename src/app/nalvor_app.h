// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt_shell_ui.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_history.h"
#include "commands/run/training_observers.h"

#include <QTranslator>
#include <memory>

namespace nalvor {

struct Simulator;
class CMainFrame;
class QtParameterDialogs;
class RunCycleDriver;

// The application: dialog colours, Qt's Spanish texts, the main window and the run cycle's
// driver, for the one simulator of the process.
class CNalvorApp
{
public:
    explicit CNalvorApp(Simulator& sim);
    ~CNalvorApp();
    CNalvorApp(const CNalvorApp&) = delete;
    CNalvorApp& operator=(const CNalvorApp&) = delete;

    // Builds and shows the main window; false when it could not be made.
    bool InitInstance();

    CMainFrame& MainFrame() const { return *m_frame; }
    const RunCycleDriver& Driver() const { return *m_driver; }

private:
    void LoadTranslations();

    Simulator& m_sim;
    QTranslator m_qtTranslator;
    QtShellUi m_ui;
    // Before the window, so that the window and its dock go first.
    LearningCurveLog m_curve;
    RunHistory m_history;
    TrainingObservers m_training { &m_curve, &m_history };
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QtParameterDialogs> m_dialogs;
    std::unique_ptr<RunCycleDriver> m_driver;
};

// Light grey behind the system's dialogs and message boxes, with black text.
QString DialogStyleSheet();

} // namespace nalvor
