// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock_indicators.h"
#include "app/main_frame.h"
#include "app/message_pane.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/shell_modal.h"
#include "commands/command_table.h"
#include "commands/run/learning_curve_log.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "dialogs/dialog_units.h"
#include "render/toolbar_images.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::ScriptedShellUi;

// Each test starts with a window already created and shown. m_frame is the last member, so it is
// destroyed first, while the simulator, user interface, dialogs and curve it was given still
// exist.
class MainFrameTest : public testing::Test
{
protected:
    MainFrameTest()
        : m_sim(test::MakeTrainingSimulator(220, 10))
        , m_ui(*m_sim)
    {
        m_frame.Create(*m_sim, m_ui, m_dialogs, m_curve);
        m_frame.show();
        // As in any constructor, an ASSERT macro cannot be used here; a window that never appears
        // is recorded as a failure and the test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }

    QAction* Doc(CommandId id) const { return m_frame.Document().Action(id); }

    // As the window system delivers a key: shortcuts first, then the window and its widgets.
    // The text is given, empty, because QTest has none for keys such as F6 and the lock keys.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::sendKeyEvent(
            QTest::Click, m_frame.windowHandle(), static_cast<Qt::Key>(key), QString(), modifiers);
    }

    // The menu tree as text: one line per item, indented by depth, "-" for a separator.
    static void Describe(const QList<QAction*>& actions, const QString& indent, QStringList& lines)
    {
        // Walks the menus depth first, writing an item before its submenu and adding two spaces
        // per level. An item without a prompt ends in the bar and a space, so a missing prompt
        // shows in the text: "&SOFM | " is followed by "  &Recuerdo | " with its prompt.
        for (QAction* action : actions) {
            if (action->isSeparator()) {
                lines << indent + QStringLiteral("-");
            } else {
                lines << indent + action->text() + QStringLiteral(" | ") + action->statusTip();
            }
            if (action->menu() != nullptr) {
                Describe(action->menu()->actions(), indent + QStringLiteral("  "), lines);
            }
        }
    }

    std::unique_ptr<Simulator> m_sim;
    ScriptedShellUi m_ui;
    test::CancelledDialogs m_dialogs;
    LearningCurveLog m_curve;
    CMainFrame m_frame;
};

TEST_F(MainFrameTest, CaptionIsTheTitleThenTheDocumentName)
{
    EXPECT_EQ(m_frame.windowTitle(), QStringLiteral("MAPAS AUTOORGANIZADOS - Nalvor"));
    EXPECT_EQ(m_frame.centralWidget(), &m_frame.View());
}

TEST_F(MainFrameTest, MenuTreeHasEveryItemWithItsPromptInOrder)
{
    QStringList lines;
    Describe(m_frame.menuBar()->actions(), QString(), lines);
    // The whole tree is compared as one list, so an item added, moved or renamed, or a prompt
    // changed, fails here and has to be entered in its place.
    const QStringList expected {
        QStringLiteral("&General | "),
        QStringLiteral("  &Leer patrones | Carga un fichero de patrones en memoria"),
        QStringLiteral("  L&eer pesos | "),
        QStringLiteral("  -"),
        QStringLiteral("  &Iniciar impresora | Inicia los parámetros de la impresora"),
        QStringLiteral("  I&mprimir | Imprime la representación activa"),
        QStringLiteral("  -"),
        QStringLiteral("  &Salir | Abandona la aplicación"),
        QStringLiteral("&SOFM | "),
        QStringLiteral("  &Recuerdo | Efectúa una operación de recall sobre un mapa entrenado"),
        QStringLiteral("  &Aprendizaje | "),
        QStringLiteral("    &Pesos aleatorios | Parte de un conjunto de pesos aleatorios"),
        QStringLiteral("    &Fichero entrenado | Inicia el entrenamiento a partir de un fichero de "
                       "pesos entrenados"),
        QStringLiteral("&Pesos | "),
        QStringLiteral("  &Grabar pesos | Graba en disco los pesos guardados en memoria"),
        QStringLiteral("  Grabar &pesos como patrones | Graba los pesos de un mapa como patrones "
                       "de entrada"),
        QStringLiteral("  -"),
        QStringLiteral("  &Análisis | Representa un mapa de intensidades para cada peso"),
        QStringLiteral("&Vista | "),
        QStringLiteral("  Barra de &Herramientas | Muestra/oculta la barra de herramientas"),
        QStringLiteral("  Barra de &Estado | Muestra/oculta la barra de estado"),
        QStringLiteral("&Herramientas | "),
        QStringLiteral("  Matriz &U | Representa la distancia de cada neurona a sus vecinas: las "
                       "fronteras entre grupos"),
        QStringLiteral("  Mapa de &aciertos | Representa cuántos patrones gana cada neurona"),
        QStringLiteral(
            "  &Etiquetas de patrones... | Lee los nombres de los patrones de un fichero "
            "de etiquetas"),
        QStringLiteral("  Importar &datos... | Importa la tabla de una hoja de cálculo (CSV) "
                       "como patrones, con sus tipos y nombres"),
        QStringLiteral("  -"),
        QStringLiteral("  &Curva de aprendizaje | Muestra u oculta la curva de aprendizaje del "
                       "mapa: los dos errores en cada iteración"),
        QStringLiteral("  &Historia del entrenamiento | Muestra u oculta la historia del "
                       "entrenamiento: el mapa en cada refresco, para volver a verlo, y la "
                       "velocidad de los entrenamientos"),
        QStringLiteral("  Guardar animación (&GIF)... | Graba la historia del entrenamiento "
                       "como una animación GIF: el mapa en cada refresco, como lo dibujó la "
                       "ventana"),
        QStringLiteral("  &Informe de la práctica... | Graba en PDF el informe del mapa: sus "
                       "ficheros, su calendario, sus errores y sus presentaciones"),
        QStringLiteral("  -"),
        QStringLiteral(
            "  Describir el &mapa | Muestra u oculta el mapa en palabras: su título, sus "
            "textos y cada neurona con sus patrones, para leerlo, copiarlo u oírlo con "
            "un lector de pantalla"),
        QStringLiteral("  &Paleta para daltonismo | Usa colores de los tipos que se distinguen con "
                       "cualquier visión del color, y escribe la letra del tipo junto a cada "
                       "número de la actividad máxima"),
        QStringLiteral("  -"),
        QStringLiteral("  Guía del u&suario | Muestra la guía del usuario: cómo se hace una "
                       "práctica y qué significa cada presentación"),
        QStringLiteral("A&yuda | "),
        QStringLiteral("  &Sobre NALVOR... | "),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(MainFrameTest, ToolbarHasSixButtonsWithTheirGapsAndPrompts)
{
    // Buttons are identified by their prompts. The last one has none and is expected as an empty
    // string; two separators in a row are two entries, and they count in the positions that other
    // code uses to pick an action.
    QStringList layout;
    for (QAction* action : m_frame.ToolBar().actions()) {
        if (action->isSeparator()) {
            layout << QStringLiteral("-");
        } else {
            EXPECT_FALSE(action->icon().isNull()) << action->statusTip().toStdString();
            layout << action->statusTip();
        }
    }
    const QStringList expected { QStringLiteral("Finaliza el proceso"), QStringLiteral("-"),
        QStringLiteral("-"),
        QStringLiteral("Produce una actualización de la pantalla de entrenamiento"),
        QStringLiteral("-"), QStringLiteral("Activa/desactiva la señal sonora"),
        QStringLiteral("-"),
        QStringLiteral("Cambia los parametros de aprendizaje/representa siguiente patrón"),
        QStringLiteral("-"), QStringLiteral("-"),
        QStringLiteral("Imprime la representación activa"), QStringLiteral("-"), QString() };
    EXPECT_EQ(layout, expected);
}

TEST_F(MainFrameTest, EveryCommandIsEnabledExactlyWhenItsRuleAllowsWhenAMenuOpens)
{
    const CommandId commands[] = { CommandId::ReadPatterns, CommandId::ReadWeights,
        CommandId::Recall, CommandId::RandomWeights, CommandId::TrainedFile, CommandId::SaveWeights,
        CommandId::ExportWeights, CommandId::Analysis, CommandId::Abort, CommandId::Refresh,
        CommandId::Sound, CommandId::ParametersOrNext, CommandId::UMatrix, CommandId::HitMap,
        CommandId::PatternLabels };
    // Emitting aboutToShow stands for the user opening a menu, without a popup on the screen.
    // UpdateActions is not called here, so the test proves that opening a menu alone refreshes the
    // commands.
    QMenu* general = m_frame.menuBar()->actions().front()->menu();
    for (const int runState : { kRunIdle, kRunRequested, kRunTraining, kRunRecall }) {
        m_sim->state.runState = runState;
        emit general->aboutToShow();
        for (const CommandId id : commands) {
            SCOPED_TRACE(testing::Message()
                << "command " << static_cast<int>(id) << " in state " << runState);
            // The expected value comes from CommandAvailable itself: what is tested is that the
            // actions agree with the rule in each of the four states, not the rule's own content.
            EXPECT_EQ(Doc(id)->isEnabled(), CommandAvailable(id, runState));
        }
    }
}

TEST_F(MainFrameTest, ControlNAbortsATrainingRunAndControlOTogglesTheSound)
{
    m_sim->state.runState = kRunTraining;
    m_sim->state.iteration = 50.0;
    m_sim->state.epsilonIterations = 200.0;
    m_sim->state.deltaIterations = 200.0;
    // The state was set directly, so the actions must be brought up to date before any key is
    // pressed: Qt does not deliver a shortcut to a disabled action.
    m_frame.Document().UpdateActions();

    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_sim->state.beepEnabled, 1);
    Press(Qt::Key_N, Qt::ControlModifier);

    EXPECT_EQ(m_sim->state.runState, kRunIdle);
    EXPECT_EQ(m_sim->state.iteration, 0.0);
    // Aborting takes the iterations already done off the remaining schedule, 200 - 50 = 150, and
    // sets the iteration back to zero.
    EXPECT_EQ(m_sim->state.epsilonIterations, 150.0);
    EXPECT_EQ(m_ui.What(),
        (std::vector<std::string> {
            "Tone 200 200", "Message Abortando el proceso de aprendizaje..." }));
    EXPECT_FALSE(Doc(CommandId::Abort)->isEnabled());

    // The run is over by now, so this second press also shows that the sound can be switched
    // outside a run.
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_sim->state.beepEnabled, 0);
}

// The two commands of the toolbar alone that had no key: the keyboard reaches them as well,
// through keys bound to the window.
TEST_F(MainFrameTest, ControlRRefreshesTheTrainingAndControlMChangesItsParameters)
{
    m_sim->state.runState = kRunTraining;
    m_sim->state.displayMode = kDisplayTraining;
    m_frame.Document().UpdateActions();

    Press(Qt::Key_R, Qt::ControlModifier);
    // The refresh moves the display from the training view to that of all patterns and asks for a
    // single repaint; it opens no dialog.
    EXPECT_EQ(m_sim->state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(m_ui.What(), std::vector<std::string> { "RepaintAll" });
    EXPECT_EQ(m_dialogs.opened, 0);

    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.opened, 1) << "the parameters' dialog";
    // The scripted dialogs cancel, and a cancelled parameters dialog leaves the run training.
    EXPECT_EQ(m_sim->state.runState, kRunTraining);

    // Outside a run both are unavailable, and the keys do nothing.
    m_sim->state.runState = kRunIdle;
    m_frame.Document().UpdateActions();
    // The repaint recorded earlier is cleared, so that an empty list proves the keys caused no
    // call of any kind.
    m_ui.calls.clear();
    Press(Qt::Key_R, Qt::ControlModifier);
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(m_ui.calls.empty());
    EXPECT_EQ(m_dialogs.opened, 1);
}

// A screen reader reads the sound's button as checked while the signal is on, whichever way it
// was switched.
TEST_F(MainFrameTest, TheSoundsButtonTellsWhetherTheSignalIsOn)
{
    QWidget* button = m_frame.ToolBar().widgetForAction(Doc(CommandId::Sound));
    ASSERT_NE(button, nullptr);
    // The interface is fetched once and kept, while its state is read anew at each check, as a
    // screen reader would do after a change.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    // A check box, or a button that can be checked, as Qt versions name a checkable tool button.
    EXPECT_TRUE(
        accessible->role() == QAccessible::CheckBox || accessible->role() == QAccessible::Button)
        << accessible->role();
    EXPECT_EQ(
        accessible->text(QAccessible::Name), QStringLiteral("Activa/desactiva la señal sonora"));
    ASSERT_EQ(m_sim->state.beepEnabled, 0);
    EXPECT_TRUE(accessible->state().checkable);
    EXPECT_FALSE(accessible->state().checked);

    // The signal is switched on by the key and off by a click on the button, so both routes are
    // seen to reach the checked state.
    Press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(m_sim->state.beepEnabled, 1);
    EXPECT_TRUE(accessible->state().checked);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(m_sim->state.beepEnabled, 0);
    EXPECT_FALSE(accessible->state().checked);
    // A state changed elsewhere, as a history frame or a test does, is shown once the window
    // updates its actions.
    m_sim->state.beepEnabled = 1;
    m_frame.Document().UpdateActions();
    EXPECT_TRUE(accessible->state().checked);
}

// A desktop turned dark has the toolbar's images drawn for a dark bar, and light again as they
// were.
TEST_F(MainFrameTest, TheToolbarsImagesFollowTheDesktopDarkOrLight)
{
    // Icons are compared as rendered pixels, at twice the device scale, because two icon objects
    // with the same drawing do not compare as equal.
    const auto pixels = [](const QIcon& icon) { return icon.pixmap(QSize(16, 15), 2.0).toImage(); };
    const QPalette before = QApplication::palette();
    // The light images below serve as the reference, so the test makes sense only if it starts on
    // a light palette.
    ASSERT_FALSE(IsDarkPalette(before));
    QPalette dark(QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    const CommandId buttons[] = { CommandId::Abort, CommandId::Refresh, CommandId::Sound,
        CommandId::ParametersOrNext, CommandId::Print, CommandId::About };
    std::vector<QImage> light;
    for (const CommandId id : buttons) {
        light.push_back(pixels(Doc(id)->icon()));
    }
    QApplication::setPalette(dark);
    // The palette change reaches the widgets through events; the icons are looked at once these
    // have been handled.
    QApplication::processEvents();
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(static_cast<int>(buttons[i]));
        const CommandRow* row = CommandOf(buttons[i]);
        EXPECT_EQ(pixels(Doc(buttons[i])->icon()), pixels(ToolbarIcon(row->image, dark)));
        // The first comparison ties the icon to the drawing for a dark bar; this one rules out
        // that the drawing is the same for both palettes.
        EXPECT_NE(pixels(Doc(buttons[i])->icon()), light[i]);
    }
    // The palette belongs to the whole application, so putting it back both checks the return to
    // the light images and keeps the dark one from later tests.
    QApplication::setPalette(before);
    QApplication::processEvents();
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(static_cast<int>(buttons[i]));
        EXPECT_EQ(pixels(Doc(buttons[i])->icon()), light[i]);
    }
}

TEST_F(MainFrameTest, ShortcutsWorkWithTheToolbarShownHiddenOrInItsOverflow)
{
    enum class Bar
    {
        Shown,
        Hidden,
        Overflowing,
    };
    QToolBar& toolBar = m_frame.ToolBar();
    QWidget* soundButton = toolBar.widgetForAction(Doc(CommandId::Sound));
    // The print button is taken by position, counting separators: index 10 in the layout that the
    // toolbar test above spells out.
    QWidget* printButton = toolBar.widgetForAction(toolBar.actions().at(10));
    ASSERT_NE(soundButton, nullptr);
    ASSERT_NE(printButton, nullptr);
    for (const Bar bar : { Bar::Shown, Bar::Hidden, Bar::Overflowing }) {
        SCOPED_TRACE(static_cast<int>(bar));
        toolBar.setVisible(bar != Bar::Hidden);
        // At a width of 60 the toolbar has no room for most of its buttons and moves them to its
        // extension; at 800 they fit.
        m_frame.resize(bar == Bar::Overflowing ? 60 : 800, 600);
        // Back from the print dialog of the round before.
        m_frame.activateWindow();
        // Qt matches window shortcuts against the active window, so the keys are held back until
        // the frame has become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
        EXPECT_EQ(toolBar.isVisible(), bar != Bar::Hidden);
        if (bar == Bar::Overflowing) {
            // The extension holds the buttons that no longer fit (the first one always shows).
            EXPECT_FALSE(soundButton->isVisible());
            EXPECT_FALSE(printButton->isVisible());
        }

        // The rounds share one simulator and one list of calls, so each sets up the run and the
        // sound again before pressing keys.
        m_ui.calls.clear();
        m_sim->state.runState = kRunTraining;
        m_sim->state.beepEnabled = 0;
        m_frame.Document().UpdateActions();
        Press(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(m_sim->state.beepEnabled, 1);
        Press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(m_sim->state.runState, kRunIdle);

        // A pattern-by-pattern recall ends the same way.
        m_sim->state.runState = kRunRecall;
        m_sim->state.displayMode = kDisplayPatternRecall;
        m_frame.Document().UpdateActions();
        Press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(m_sim->state.runState, kRunIdle);
        // Ending a recall with Ctrl+N puts the display back to the training view; stepping past
        // the last pattern, tested further down, ends on the view of all patterns.
        EXPECT_EQ(m_sim->state.displayMode, kDisplayTraining);

        QString printDialog;
        // Prepared before the key is pressed, since the print dialog is modal and holds up the key
        // press until it is rejected from inside. If no dialog opens, the name stays empty and the
        // comparison fails.
        test::WhenModalOpens([&printDialog](QWidget* modal) {
            printDialog = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        Press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printDialog, QStringLiteral("QPrintDialog"));
        QApplication::processEvents();
    }
}

TEST_F(MainFrameTest, UnavailableCommandIsNotCarriedOutEvenWhenItsButtonLagsBehind)
{
    m_sim->state.runState = kRunTraining;
    // The actions are enabled for training and the state then changes without telling them. Key
    // and trigger therefore get through to the command, which must look at the state itself and
    // refuse.
    m_frame.Document().UpdateActions();
    m_sim->state.runState = kRunIdle;

    Press(Qt::Key_N, Qt::ControlModifier);
    Doc(CommandId::ParametersOrNext)->trigger();

    EXPECT_EQ(m_sim->state.runState, kRunIdle);
    EXPECT_TRUE(m_ui.calls.empty());
    EXPECT_EQ(m_dialogs.opened, 0);
    // The test has not called UpdateActions since the change, so the refused command must have
    // brought the lagging action up to date.
    EXPECT_FALSE(Doc(CommandId::Abort)->isEnabled());
}

// Three patterns: the recall starts on the first; each key shows the next, and the key after the
// last ends the recall. Outside a recall the keys do nothing.
TEST_F(MainFrameTest, SpaceAndTheRightArrowStepThroughAPatternByPatternRecall)
{
    SimulatorState& state = m_sim->state;
    // The count is cut to three so the recall is short, and every type is enabled so that stepping
    // skips no pattern.
    state.patternCount = 3;
    state.typeEnabled.fill(1);
    const MessagePane& pane = m_frame.Messages();
    for (const int key : { Qt::Key_Space, Qt::Key_Right }) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        state.runState = kRunIdle;
        state.currentPattern = 0;
        m_frame.Document().UpdateActions();
        Press(key);
        // The key is pressed first while idle, to show that the recall state, and not the key
        // alone, makes the pattern advance.
        EXPECT_EQ(state.currentPattern, 0) << "no recall, nothing to step";
        EXPECT_EQ(pane.IdleText(), QStringLiteral("Preparado"));

        state.runState = kRunRecall;
        state.displayMode = kDisplayPatternRecall;
        m_frame.Document().UpdateActions();
        EXPECT_EQ(pane.IdleText(),
            QStringLiteral(
                "Espacio o flecha derecha: siguiente patrón; Ctrl+N termina el recuerdo"));
        // From pattern 0 the first press shows 1 and the second shows 2, the last of three; the
        // recall is still running then, and it takes the third press to end it.
        const std::vector<int> shown { 1, 2 };
        for (const int pattern : shown) {
            Press(key);
            EXPECT_EQ(state.currentPattern, pattern);
        }
        EXPECT_EQ(state.runState, kRunRecall) << "the last pattern stays on screen";
        Press(key);
        EXPECT_EQ(state.runState, kRunIdle);
        EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
        EXPECT_EQ(pane.IdleText(), QStringLiteral("Preparado"));
    }
}

TEST_F(MainFrameTest, EditingAndPaneKeysDoNothing)
{
    // A training run keeps commands such as abort, sound and parameters available, so a key
    // wrongly bound to one of them would leave a trace.
    m_sim->state.runState = kRunTraining;
    m_frame.Document().UpdateActions();
    const std::pair<int, Qt::KeyboardModifiers> keys[] = { { Qt::Key_S, Qt::ControlModifier },
        { Qt::Key_Z, Qt::ControlModifier }, { Qt::Key_Backspace, Qt::AltModifier },
        { Qt::Key_X, Qt::ControlModifier }, { Qt::Key_Delete, Qt::ShiftModifier },
        { Qt::Key_C, Qt::ControlModifier }, { Qt::Key_Insert, Qt::ControlModifier },
        { Qt::Key_V, Qt::ControlModifier }, { Qt::Key_Insert, Qt::ShiftModifier },
        { Qt::Key_F6, Qt::NoModifier }, { Qt::Key_F6, Qt::ShiftModifier } };
    int triggered = 0;
    for (QAction* action : m_frame.findChildren<QAction*>()) {
        // Every action found under the window is counted through one shared counter, so a key that
        // also reached some other command would push the total above the eleven keys pressed.
        QObject::connect(action, &QAction::triggered, &m_frame, [&triggered] { ++triggered; });
    }
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        Press(key, modifiers);
    }
    // Each key lands on the one action that swallows them, and nowhere else.
    EXPECT_EQ(triggered, static_cast<int>(std::size(keys)));
    EXPECT_EQ(m_sim->state.runState, kRunTraining);
    EXPECT_EQ(m_sim->state.beepEnabled, 0);
    EXPECT_TRUE(m_ui.calls.empty());
    EXPECT_EQ(m_dialogs.opened, 0);
    EXPECT_TRUE(m_frame.isVisible());
}

TEST_F(MainFrameTest, HidingABarRemovesItsCheckMarkAndTheViewTakesTheSpace)
{
    // The menu is taken by position, and its title is checked before its toggles are used.
    QMenu* view = m_frame.menuBar()->actions().at(3)->menu();
    ASSERT_EQ(view->title(), QStringLiteral("&Vista"));
    for (QAction* toggle : view->actions()) {
        SCOPED_TRACE(toggle->text().toStdString());
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_TRUE(toggle->isChecked());
        const int heightBefore = m_frame.View().height();

        toggle->trigger();
        // The layout is redone through events, so the height of the view is stable to read only
        // after they are processed.
        QApplication::processEvents();
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_GT(m_frame.View().height(), heightBefore);

        toggle->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(toggle->isChecked());
        // The height must return to exactly its former value, so showing the bar again takes back
        // just the space that hiding it gave.
        EXPECT_EQ(m_frame.View().height(), heightBefore);
    }
    // The loop proved the check marks and the height; these last two steps tie each item to its
    // own bar: the first to the toolbar, the second to the status bar.
    view->actions().at(0)->trigger();
    EXPECT_FALSE(m_frame.ToolBar().isVisible());
    view->actions().at(1)->trigger();
    EXPECT_FALSE(m_frame.statusBar()->isVisible());
}

TEST_F(MainFrameTest, StatusBarShowsReadyOrTheHighlightedPrompt)
{
    // The status bar holds several labels, so the one of interest is found by its text while
    // nothing covers it.
    QLabel* ready = nullptr;
    for (QLabel* label : m_frame.statusBar()->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Preparado")) {
            ready = label;
        }
    }
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->isVisible());

    // This is the event Qt sends when an item is highlighted; sending it directly tests the status
    // bar without opening a menu.
    QStatusTipEvent highlighted(Doc(CommandId::ReadPatterns)->statusTip());
    QApplication::sendEvent(&m_frame, &highlighted);
    EXPECT_EQ(m_frame.statusBar()->currentMessage(),
        QStringLiteral("Carga un fichero de patrones en memoria"));
    EXPECT_FALSE(ready->isVisible());

    // An empty tip is what follows when the highlight leaves. It clears the message, and the ready
    // label comes back from under it.
    QStatusTipEvent left(QString {});
    QApplication::sendEvent(&m_frame, &left);
    EXPECT_TRUE(ready->isVisible());
}

TEST_F(MainFrameTest, ItemWithoutAPromptLeavesTheMessagePaneBlankWhileHighlighted)
{
    QStatusBar& bar = *m_frame.statusBar();
    QMenu* general = m_frame.menuBar()->actions().at(0)->menu();
    QMenu* help = m_frame.menuBar()->actions().last()->menu();
    QMenu* sofm = m_frame.menuBar()->actions().at(1)->menu();
    QMenu* learning = sofm->actions().at(1)->menu();
    // What the pane shows: the prompt, or the text beneath it.
    const auto shown = [&bar, this] {
        // A temporary message hides the text beneath, so that text counts only when there is no
        // message.
        return bar.currentMessage().isEmpty() ? m_frame.Messages().IdleText()
                                              : bar.currentMessage();
    };
    struct Case
    {
        QMenu* menu;
        int item;
        QString expected;
    };
    const Case cases[] = {
        { general, 0, QStringLiteral("Carga un fichero de patrones en memoria") },
        { general, 1, QString() }, // "Leer pesos"
        { help, 0, QString() }, // the About command
        { sofm, 1, QString() }, // the "Aprendizaje" popup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->actions().at(c.item)->text().toStdString());
        // Activating the entry in the menu bar opens its menu. With no item highlighted yet the
        // pane must already be blank, and it must stay so for an item without a prompt.
        m_frame.menuBar()->setActiveAction(c.menu->menuAction());
        ASSERT_TRUE(QTest::qWaitFor([&c] { return c.menu->isVisible(); }));
        EXPECT_EQ(shown(), QString());
        c.menu->setActiveAction(c.menu->actions().at(c.item));
        EXPECT_EQ(shown(), c.expected);
        c.menu->hide();
        QApplication::processEvents();
        EXPECT_EQ(shown(), QStringLiteral("Preparado"));
    }

    // A submenu that closes leaves its parent open, and the pane blank beneath the prompts.
    m_frame.menuBar()->setActiveAction(sofm->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([sofm] { return sofm->isVisible(); }));
    // The submenu is opened from its parent, so two menus are open at once; closing them one by
    // one shows that the ready text waits for the last.
    sofm->setActiveAction(learning->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([learning] { return learning->isVisible(); }));
    learning->setActiveAction(learning->actions().at(0));
    EXPECT_EQ(shown(), QStringLiteral("Parte de un conjunto de pesos aleatorios"));
    learning->hide();
    EXPECT_EQ(shown(), QString());
    sofm->hide();
    QApplication::processEvents();
    EXPECT_EQ(shown(), QStringLiteral("Preparado"));
}

TEST_F(MainFrameTest, LockIndicatorsFollowTheirKeys)
{
    const LockIndicators& indicators = m_frame.Indicators();
    EXPECT_FALSE(indicators.CapsOn());
    EXPECT_FALSE(indicators.NumOn());
    EXPECT_FALSE(indicators.ScrollOn());

    // The indicators start off and each press flips its own. Caps is pressed twice in this test
    // and ends off, while Num is pressed once and ends on.
    Press(Qt::Key_CapsLock);
    Press(Qt::Key_ScrollLock);
    EXPECT_TRUE(indicators.CapsOn());
    EXPECT_FALSE(indicators.NumOn());
    EXPECT_TRUE(indicators.ScrollOn());

    Press(Qt::Key_CapsLock);
    Press(Qt::Key_NumLock);
    EXPECT_FALSE(indicators.CapsOn());
    EXPECT_TRUE(indicators.NumOn());
}

TEST_F(MainFrameTest, AboutBoxShowsItsTextsAndClosesWithAceptar)
{
    QString title;
    QStringList texts;
    QSize size;
    bool closedByAceptar = false;
    // The box exists only while it is open, so its title, size and texts are copied out here and
    // compared after it has closed.
    test::WhenModalOpens([&](QWidget* about) {
        title = about->windowTitle();
        size = about->size();
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            // The icon is a label too and has no text, so a mark stands for it and keeps its place
            // in the expected order.
            if (!label->pixmap().isNull()) {
                texts << QStringLiteral("[icon]");
            } else {
                texts << label->text();
            }
        }
        const auto buttons = about->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->text(), QStringLiteral("Aceptar"));
        EXPECT_TRUE(buttons.front()->isDefault());
        QTest::mouseClick(buttons.front(), Qt::LeftButton);
        // Read right after the click, inside the handler, to show that the button itself closed
        // the box.
        closedByAceptar = !about->isVisible();
    });
    // The command is reached as the sole entry of the last menu, and the trigger returns once the
    // box has been closed from the handler above.
    m_frame.menuBar()->actions().last()->menu()->actions().at(0)->trigger();

    EXPECT_EQ(title, QStringLiteral("Sobre NALVOR..."));
    EXPECT_EQ(texts,
        QStringList({ QStringLiteral("[icon]"),
            QStringLiteral("SIMULACION DE MAPAS AUTO-ORGANIZADOS, Versión JUN98") }));
    const QFontMetrics metrics(DialogFont());
    // The expected size is given in dialog units and converted with the metrics of the dialog
    // font, so the check holds whatever font the machine provides.
    EXPECT_EQ(size, QSize(DialogUnitsX(metrics, 294), DialogUnitsY(metrics, 67)));
    EXPECT_TRUE(closedByAceptar);
}

} // namespace
} // namespace nalvor
