// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/learning_curve_dock.h"
#include "app/lock_indicators.h"
#include "app/message_pane.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/report_command.h"
#include "commands/command_table.h"
#include "commands/shell_texts.h"
#include "commands/tools_menu.h"
#include "core/simulator.h"
#include "render/qt_string.h"
#include "render/toolbar_images.h"

#include <QAction>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace nalvor {

namespace {

const QString kCurveDockShownKey = QStringLiteral("curvaDeAprendizaje/visible");

QAction* MakeAction(QObject* parent, CommandId id)
{
    auto* action = new QAction(ToQString(CommandMenuText(id)), parent);
    action->setStatusTip(ToQString(CommandPrompt(id)));
    return action;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(ToQString(kFrameTitle) + QStringLiteral(" - ") + ToQString(kDocumentName));
    resize(800, 600);
}

void CMainFrame::Create(
    Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs, LearningCurveLog& curve)
{
    m_sim = &sim;
    m_ui = &ui;
    m_curve = &curve;
    m_doc = new CNalvorDoc(sim, ui, dialogs, this);
    m_view = new CNalvorView(sim, ui, this);
    setCentralWidget(m_view);
    CreateCurveDock(curve);
    CreateActions();
    CreateToolBar();
    CreateStatusBar();
    CreateMenus();
    BindShortcutsToTheWindow();
    SwallowUnusedShortcuts();
}

void CMainFrame::CreateActions()
{
    m_printSetupAction = MakeAction(this, CommandId::PrintSetup);
    connect(m_printSetupAction, &QAction::triggered, this, &CMainFrame::OnPrintSetup);

    m_printAction = MakeAction(this, CommandId::Print);
    m_printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_printAction->setIcon(ToolbarIcon(ToolbarImage::Printer));
    connect(m_printAction, &QAction::triggered, m_view, &CNalvorView::Print);

    m_exitAction = MakeAction(this, CommandId::Exit);
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    m_reportAction = new QAction(ToQString(kPracticeReportText), this);
    m_reportAction->setStatusTip(ToQString(kPracticeReportPrompt));
    connect(m_reportAction, &QAction::triggered, this, &CMainFrame::OnPracticeReport);

    m_aboutAction = MakeAction(this, CommandId::About);
    m_aboutAction->setIcon(ToolbarIcon(ToolbarImage::QuestionMark));
    connect(m_aboutAction, &QAction::triggered, this, &CMainFrame::OnAbout);
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = addToolBar(ToQString(kToolBarTitle));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->addAction(m_doc->Action(CommandId::Abort));
    m_toolBar->addSeparator();
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_doc->Action(CommandId::Refresh));
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_doc->Action(CommandId::Sound));
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_doc->Action(CommandId::ParametersOrNext));
    m_toolBar->addSeparator();
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_printAction);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_aboutAction);

    m_toolBarAction = m_toolBar->toggleViewAction();
    m_toolBarAction->setText(ToQString(CommandMenuText(CommandId::ToggleToolBar)));
    m_toolBarAction->setStatusTip(ToQString(CommandPrompt(CommandId::ToggleToolBar)));
}

void CMainFrame::CreateMenus()
{
    QMenu* general = AddMenu(nullptr, ToQString(kGeneralMenuTitle));
    general->addAction(m_doc->Action(CommandId::ReadPatterns));
    general->addAction(m_doc->Action(CommandId::ReadWeights));
    general->addSeparator();
    general->addAction(m_printSetupAction);
    general->addAction(m_printAction);
    general->addSeparator();
    general->addAction(m_exitAction);

    QMenu* sofm = AddMenu(nullptr, ToQString(kSofmMenuTitle));
    sofm->addAction(m_doc->Action(CommandId::Recall));
    QMenu* learning = AddMenu(sofm, ToQString(kLearningMenuTitle));
    learning->addAction(m_doc->Action(CommandId::RandomWeights));
    learning->addAction(m_doc->Action(CommandId::TrainedFile));

    QMenu* weights = AddMenu(nullptr, ToQString(kWeightsMenuTitle));
    weights->addAction(m_doc->Action(CommandId::SaveWeights));
    weights->addAction(m_doc->Action(CommandId::ExportWeights));
    weights->addSeparator();
    weights->addAction(m_doc->Action(CommandId::Analysis));

    m_statusBarAction = MakeAction(this, CommandId::ToggleStatusBar);
    m_statusBarAction->setCheckable(true);
    m_statusBarAction->setChecked(true);
    connect(m_statusBarAction, &QAction::toggled, this,
        [this](bool visible) { statusBar()->setVisible(visible); });

    QMenu* view = AddMenu(nullptr, ToQString(kViewMenuTitle));
    view->addAction(m_toolBarAction);
    view->addAction(m_statusBarAction);

    QMenu* tools = AddMenu(nullptr, ToQString(kToolsMenuTitle));
    for (const ToolsMenuItem& item : ToolsMenuItems()) {
        tools->addAction(m_doc->Action(item.id));
    }
    tools->addSeparator();
    tools->addAction(m_curveDock->toggleViewAction());
    tools->addAction(m_reportAction);
    // The report is there when the analysis is.
    connect(tools, &QMenu::aboutToShow, this, [this] {
        m_reportAction->setEnabled(CommandAvailable(CommandId::Analysis, m_sim->state.runState));
    });

    QMenu* help = AddMenu(nullptr, ToQString(kHelpMenuTitle));
    help->addAction(m_aboutAction);
}

QMenu* CMainFrame::AddMenu(QMenu* parent, const QString& title)
{
    QMenu* menu = parent != nullptr ? parent->addMenu(title) : menuBar()->addMenu(title);
    connect(menu, &QMenu::aboutToShow, m_doc, &CNalvorDoc::UpdateActions);
    m_messagePane->Watch(*menu);
    return menu;
}

void CMainFrame::CreateStatusBar()
{
    m_messagePane = new MessagePane(*statusBar());
    m_indicators = new LockIndicators(*statusBar());
}

void CMainFrame::BindShortcutsToTheWindow()
{
    // A shortcut works only while a widget that shows its action is visible; the window always
    // is, whereas the toolbar may be hidden or its buttons pushed into the overflow.
    addActions({ m_doc->Action(CommandId::Abort), m_doc->Action(CommandId::Sound), m_printAction });
}

// Hidden until the user shows it, and then as the user last left it.
void CMainFrame::CreateCurveDock(LearningCurveLog& curve)
{
    m_curveDock = new LearningCurveDock(curve, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_curveDock);
    m_curveDock->setVisible(QSettings().value(kCurveDockShownKey, false).toBool());
    QAction* toggle = m_curveDock->toggleViewAction();
    toggle->setText(ToQString(kCurveDockToggleText));
    toggle->setStatusTip(ToQString(kCurveDockTogglePrompt));
    // Only the user's choice is kept: closing the window hides the dock too.
    connect(toggle, &QAction::triggered, this,
        [](bool shown) { QSettings().setValue(kCurveDockShownKey, shown); });
}

void CMainFrame::SwallowUnusedShortcuts()
{
    // These keys reach a command with no effect; bound here, they reach nothing else either.
    auto* unused = new QAction(this);
    unused->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Z),
        QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_X),
        QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_C),
        QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V),
        QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::Key_F6),
        QKeySequence(Qt::SHIFT | Qt::Key_F6) });
    addAction(unused);
}

void CMainFrame::OnPrintSetup() { m_view->PrintSetup(); }

void CMainFrame::OnPracticeReport() { PracticeReportCommand(*m_sim, *m_curve, *m_ui); }

void CMainFrame::OnAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
}

} // namespace nalvor
