// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

class QMenu;
class QToolBar;

namespace nalvor {

enum class CommandMenu;
struct Simulator;
class ShellUi;
class ParameterDialogs;
class CNalvorDoc;
class CNalvorView;
class LockIndicators;
class MessagePane;
class LearningCurveDock;
class MapDescriptionDock;
class LearningCurveLog;
class HistoryBar;
class GuideWindow;
class RunHistory;
class RunCycleDriver;

// The main window: menu, toolbar, the view between them and the status bar.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Builds the document, the view, the learning curve's dock, the menu and both bars; the
    // window's dialogs may be made with the frame as their parent before this.
    void Create(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs, LearningCurveLog& curve);

    // The bar "Historia del entrenamiento" over this history, pacing runs through the driver;
    // hidden until its item in "Herramientas" shows it.
    void CreateHistoryBar(RunHistory& history, RunCycleDriver& driver);

    CNalvorDoc& Document() const { return *m_doc; }
    CNalvorView& View() const { return *m_view; }
    QToolBar& ToolBar() const { return *m_toolBar; }
    const LockIndicators& Indicators() const { return *m_indicators; }
    MessagePane& Messages() const { return *m_messagePane; }
    LearningCurveDock& CurveDock() const { return *m_curveDock; }
    MapDescriptionDock& DescriptionDock() const { return *m_descriptionDock; }
    HistoryBar* History() const { return m_historyBar; }

    // The bars are switched from the "Vista" menu only.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void BindShortcutsToTheWindow();
    void CreateCurveDock(LearningCurveLog& curve);
    // Hidden until its item in "Herramientas" shows it.
    void CreateDescriptionDock();
    // The palette of any colour vision, as the student last left it.
    void CreatePaletteOption();
    // Gives back to the view what the docked curve took from it below its least height.
    void MakeRoomForTheView();
    // Shrinks and moves the window, frame and all, into the screen it opened on.
    void FitTheScreen();
    void SwallowUnusedShortcuts();
    // Space and the right arrow show the next pattern while a pattern-by-pattern recall runs.
    void CreateRecallKeys();
    // F1 and its item in "Herramientas" open the user's guide in a window of its own.
    void CreateGuideKey();
    QMenu* AddMenu(QMenu* parent, const QString& title);
    // The items of the command table's rows that this menu lists, in their order.
    void AddItems(QMenu& menu, CommandMenu which);

    void OnPrintSetup();
    void OnPracticeReport();
    void OnAbout();
    void OnUserGuide();

    CNalvorDoc* m_doc = nullptr;
    CNalvorView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    MessagePane* m_messagePane = nullptr;
    LockIndicators* m_indicators = nullptr;
    LearningCurveDock* m_curveDock = nullptr;
    MapDescriptionDock* m_descriptionDock = nullptr;
    QAction* m_recallKeys = nullptr;
    HistoryBar* m_historyBar = nullptr;
    // Gone when closed; F1 shows the one that is open.
    QPointer<GuideWindow> m_guide;
    Simulator* m_sim = nullptr;
    ShellUi* m_ui = nullptr;
    LearningCurveLog* m_curve = nullptr;
};

} // namespace nalvor
