// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"

#include "app/about_dialog.h"
#include "app/animation_command.h"
#include "app/guide_window.h"
#include "app/history_bar.h"
#include "app/learning_curve_dock.h"
#include "app/lock_indicators.h"
#include "app/map_description_dock.h"
#include "app/message_pane.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/report_command.h"
#include "app/user_guide.h"
#include "commands/command_table.h"
#include "commands/shell/shell_texts.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"
#include "dialogs/animation_dialog.h"
#include "render/qt_string.h"
#include "render/toolbar_images.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QInputDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace nalvor {

namespace {

const QString kCurveDockShownKey = QStringLiteral("curvaDeAprendizaje/visible");
const QString kDistinctPaletteKey = QStringLiteral("vista/paletaParaDaltonismo");

// The view's least height, in device-independent pixels, beside the docked curve: below it the
// labels of a map grow too small to read.
constexpr int kLeastViewHeight = 384;

// The toolbar's buttons from the left; None for a gap.
constexpr std::optional<CommandId> kGap;
constexpr std::array<std::optional<CommandId>, 13> kToolBarLayout { CommandId::Abort, kGap, kGap,
    CommandId::Refresh, kGap, CommandId::Sound, kGap, CommandId::ParametersOrNext, kGap, kGap,
    CommandId::Print, kGap, CommandId::About };

// The part of the screen a window may take, in device-independent pixels. At a fractional
// scale the screen's size is rounded to whole pixels, possibly up by a fraction of one that a
// window as large would run past.
QRect RoomOn(const QScreen& screen)
{
    QRect room = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        room.adjust(0, 0, -1, -1);
    }
    return room;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(ToQString(kFrameTitle) + QStringLiteral(" - ") + ToQString(kDocumentName));
    // Within a small or much enlarged screen.
    const QSize size(800, 600);
    resize(screen() != nullptr ? size.boundedTo(RoomOn(*screen()).size()) : size);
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
    CreateDescriptionDock();
    CreateActions();
    CreatePaletteOption();
    CreateToolBar();
    CreateStatusBar();
    CreateMenus();
    BindShortcutsToTheWindow();
    SwallowUnusedShortcuts();
    CreateRecallKeys();
    CreateGuideKey();
}

void CMainFrame::CreateActions()
{
    connect(
        m_doc->Action(CommandId::PrintSetup), &QAction::triggered, this, &CMainFrame::OnPrintSetup);
    connect(m_doc->Action(CommandId::Print), &QAction::triggered, m_view, &CNalvorView::Print);
    connect(m_doc->Action(CommandId::Exit), &QAction::triggered, this, &QWidget::close);
    connect(m_doc->Action(CommandId::PracticeReport), &QAction::triggered, this,
        &CMainFrame::OnPracticeReport);
    connect(m_doc->Action(CommandId::About), &QAction::triggered, this, &CMainFrame::OnAbout);

    // The sound's button shows, and tells a screen reader, whether the signal is on.
    QAction* sound = m_doc->Action(CommandId::Sound);
    sound->setCheckable(true);
    const auto showSound = [this, sound] { sound->setChecked(m_sim->state.beepEnabled != 0); };
    connect(m_doc, &CNalvorDoc::ActionsUpdated, this, showSound);
    showSound();

    QAction* statusBarShown = m_doc->Action(CommandId::ToggleStatusBar);
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, this,
        [this](bool visible) { statusBar()->setVisible(visible); });
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = addToolBar(ToQString(kToolBarTitle));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 15));
    for (const std::optional<CommandId> button : kToolBarLayout) {
        if (button) {
            m_toolBar->addAction(m_doc->Action(*button));
        } else {
            m_toolBar->addSeparator();
        }
    }
    m_doc->Adopt(CommandId::ToggleToolBar, m_toolBar->toggleViewAction());
}

void CMainFrame::CreateMenus()
{
    QMenu* general = AddMenu(nullptr, ToQString(kGeneralMenuTitle));
    AddItems(*general, CommandMenu::General);
    QMenu* sofm = AddMenu(nullptr, ToQString(kSofmMenuTitle));
    AddItems(*sofm, CommandMenu::Sofm);
    AddItems(*AddMenu(sofm, ToQString(kLearningMenuTitle)), CommandMenu::Learning);
    AddItems(*AddMenu(nullptr, ToQString(kWeightsMenuTitle)), CommandMenu::Weights);
    AddItems(*AddMenu(nullptr, ToQString(kViewMenuTitle)), CommandMenu::View);
    AddItems(*AddMenu(nullptr, ToQString(kToolsMenuTitle)), CommandMenu::Tools);
    AddItems(*AddMenu(nullptr, ToQString(kHelpMenuTitle)), CommandMenu::Help);
}

void CMainFrame::AddItems(QMenu& menu, CommandMenu which)
{
    for (const CommandRow& row : Commands()) {
        if (row.menu == which) {
            if (row.separatorBefore) {
                menu.addSeparator();
            }
            menu.addAction(m_doc->Action(row.id));
        }
    }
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
    for (const CommandRow& row : Commands()) {
        if (!row.keys.empty()) {
            addAction(m_doc->Action(row.id));
        }
    }
}

// Hidden until the user shows it, and then as the user last left it.
void CMainFrame::CreateCurveDock(LearningCurveLog& curve)
{
    m_curveDock = new LearningCurveDock(curve, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_curveDock);
    m_curveDock->setVisible(QSettings().value(kCurveDockShownKey, false).toBool());
    QAction* toggle = m_curveDock->toggleViewAction();
    m_doc->Adopt(CommandId::LearningCurve, toggle);
    // Only the user's choice is kept: closing the window hides the dock too.
    connect(toggle, &QAction::triggered, this,
        [](bool shown) { QSettings().setValue(kCurveDockShownKey, shown); });
    // Once the layout has given the dock its place, whether shown or docked again.
    const auto makeRoom = [this] { QTimer::singleShot(0, this, &CMainFrame::MakeRoomForTheView); };
    connect(m_curveDock, &QDockWidget::visibilityChanged, this, [makeRoom](bool visible) {
        if (visible) {
            makeRoom();
        }
    });
    connect(m_curveDock, &QDockWidget::topLevelChanged, this, [makeRoom](bool floating) {
        if (!floating) {
            makeRoom();
        }
    });
}

void CMainFrame::CreateDescriptionDock()
{
    m_descriptionDock = new MapDescriptionDock(*m_view, this);
    addDockWidget(Qt::RightDockWidgetArea, m_descriptionDock);
    m_descriptionDock->hide();
    m_doc->Adopt(CommandId::DescribeMap, m_descriptionDock->toggleViewAction());
}

void CMainFrame::CreatePaletteOption()
{
    QAction* distinct = m_doc->Action(CommandId::DistinctPalette);
    distinct->setCheckable(true);
    const auto choose = [this](bool chosen) {
        m_sim->state.typePalette = chosen ? kPaletteDistinct : kPaletteUsual;
        m_view->update();
    };
    const bool chosen = QSettings().value(kDistinctPaletteKey, false).toBool();
    distinct->setChecked(chosen);
    choose(chosen);
    connect(distinct, &QAction::toggled, this, [choose](bool on) {
        QSettings().setValue(kDistinctPaletteKey, on);
        choose(on);
    });
}

void CMainFrame::CreateHistoryBar(RunHistory& history, RunCycleDriver& driver)
{
    m_historyBar = new HistoryBar(history, *m_sim, *m_view, driver, this);
    addToolBar(Qt::BottomToolBarArea, m_historyBar);
    m_historyBar->hide();
    // The menu already lists the command's action, which then switches the bar.
    QAction* shown = m_doc->Action(CommandId::RunHistory);
    shown->setCheckable(true);
    shown->setChecked(false);
    connect(shown, &QAction::toggled, m_historyBar, &QWidget::setVisible);
    connect(m_historyBar, &QToolBar::visibilityChanged, shown, &QAction::setChecked);
    LearningCurveView& curve = m_curveDock->View();
    connect(m_historyBar, &HistoryBar::MomentShown, &curve, &LearningCurveView::MarkMoment);
    connect(m_doc, &CNalvorDoc::MapInMemoryAsked, m_historyBar, &HistoryBar::ShowPresent);
    connect(m_doc->Action(CommandId::SaveAnimation), &QAction::triggered, this, [this, &history] {
        SaveAnimationCommand(
            history, *m_ui, [this](const AnimationValues& last) -> std::optional<AnimationValues> {
                CAnimationDialog dialog(this, last);
                if (dialog.exec() != QDialog::Accepted) {
                    return std::nullopt;
                }
                return dialog.Values();
            });
    });
    // A speed remembered from another session slows the runs of this one: it is always in sight.
    connect(m_historyBar, &HistoryBar::SpeedChanged, m_messagePane, &MessagePane::SetSpeedLimit);
    m_messagePane->SetSpeedLimit(m_historyBar->Speed());
    // The frames of a run as it goes, and the history forgotten once other patterns are read.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
        m_historyBar, &HistoryBar::Follow);
}

// The window grows where the screen has room; else the curve keeps what is left above its own
// least height, or floats. The separator stays free to drag afterwards.
void CMainFrame::MakeRoomForTheView()
{
    if (!m_curveDock->isVisible() || m_curveDock->isFloating()) {
        return;
    }
    layout()->activate();
    int missing = std::min(kLeastViewHeight - m_view->height(), m_curveDock->height());
    if (missing <= 0) {
        return;
    }
    if (!isMaximized() && !isFullScreen() && screen() != nullptr) {
        const QRect room = RoomOn(*screen());
        const QRect outer = frameGeometry();
        const int growth = std::min(missing, room.height() - outer.height());
        if (growth > 0) {
            // Downwards while the screen reaches, then upwards.
            const int overflow = outer.bottom() + growth - room.bottom();
            if (overflow > 0) {
                move(x(), y() - overflow);
            }
            resize(width(), height() + growth);
            missing -= growth;
        }
    }
    if (missing <= 0) {
        return;
    }
    const int curveHeight = m_curveDock->height() - missing;
    if (curveHeight >= m_curveDock->minimumSizeHint().height()) {
        resizeDocks({ m_curveDock }, { curveHeight }, Qt::Vertical);
    } else {
        // At the foot of the screen, within it, where the user can take it.
        m_curveDock->setFloating(true);
        const QRect room = RoomOn(*m_curveDock->screen());
        const int height = std::min(m_curveDock->height(), room.height());
        m_curveDock->setGeometry(room.left(), room.bottom() + 1 - height,
            std::min(m_curveDock->width(), room.width()), height);
    }
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once the window has its frame, which it has only once shown.
    if (!event->spontaneous()) {
        QTimer::singleShot(0, this, &CMainFrame::FitTheScreen);
    }
}

void CMainFrame::changeEvent(QEvent* event)
{
    // A desktop that turns dark, or light, has the toolbar's images drawn for it.
    if (event->type() == QEvent::PaletteChange && m_doc != nullptr) {
        m_doc->DrawImagesFor(palette());
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::FitTheScreen()
{
    if (isMaximized() || isFullScreen() || screen() == nullptr) {
        return;
    }
    const QRect room = RoomOn(*screen());
    const QRect outer = frameGeometry();
    const QSize frame = outer.size() - size();
    resize(size().boundedTo(room.size() - frame));
    const QRect fitted = frameGeometry();
    move(pos()
        + QPoint(std::max(room.left() - fitted.left(), std::min(0, room.right() - fitted.right())),
            std::max(room.top() - fitted.top(), std::min(0, room.bottom() - fitted.bottom()))));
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

void CMainFrame::CreateRecallKeys()
{
    m_recallKeys = new QAction(this);
    m_recallKeys->setShortcuts({ QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Right) });
    m_recallKeys->setEnabled(false);
    addAction(m_recallKeys);
    connect(m_recallKeys, &QAction::triggered, m_doc->Action(CommandId::ParametersOrNext),
        &QAction::trigger);
    // Elsewhere the keys keep their usual work, in dialogs and menus alike.
    const auto follow = [this] {
        const int runState = m_sim->state.runState;
        m_recallKeys->setEnabled(runState == kRunRecall);
        m_messagePane->FollowRunState(runState);
    };
    connect(m_doc, &CNalvorDoc::ActionsUpdated, this, follow);
    follow();
}

void CMainFrame::CreateGuideKey()
{
    QAction* guide = m_doc->Action(CommandId::UserGuide);
    guide->setShortcut(QKeySequence::HelpContents);
    addAction(guide);
    connect(guide, &QAction::triggered, this, &CMainFrame::OnUserGuide);
}

void CMainFrame::OnUserGuide()
{
    if (m_guide == nullptr) {
        const QString path = UserGuide();
        if (path.isEmpty()) {
            m_ui->ShowMessage("No se encuentra la guía del usuario");
            return;
        }
        m_guide = new GuideWindow(path, this);
        m_guide->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

void CMainFrame::OnPrintSetup() { m_view->PrintSetup(); }

void CMainFrame::OnPracticeReport()
{
    PracticeReportCommand(
        *m_sim, *m_curve, *m_ui, [this](const std::string& last) -> std::optional<std::string> {
            bool confirmed = false;
            const QString name = QInputDialog::getText(this,
                QStringLiteral("Informe de la práctica"), QStringLiteral("Nombre del alumno:"),
                QLineEdit::Normal, ToQString(last), &confirmed);
            if (!confirmed) {
                return std::nullopt;
            }
            return name.trimmed().toStdString();
        });
}

void CMainFrame::OnAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
}

} // namespace nalvor
