// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/learning_curve_dock.h"
#include "app/main_frame.h"
#include "app/map_description_dock.h"
#include "app/message_pane.h"
#include "app/nalvor_doc.h"
#include "app/nalvor_view.h"
#include "app/qt_shell_ui.h"
#include "commands/command_table.h"
#include "commands/run/learning_curve_log.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "core/simulator.h"
#include "simulator_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace nalvor {
namespace {

using test::ScriptedShellUi;

// A line of three neurons holding 0, 1 and 2 in their one component. By hand the winners are
// neuron 0 for pattern 1 (0.1, type A, "uno"), neuron 2 for pattern 2 (1.9, type B) and
// neuron 1 for pattern 3 (0.95, type A).
class Accessibility : public testing::Test
{
protected:
    // The state is filled by hand, with no file read, so the texts expected below follow from
    // these values alone. The members' own initializers have run by now, so sim can already be
    // used here.
    Accessibility()
    {
        SimulatorState& state = sim->state;
        state.typeEnabled.fill(1);
        state.lastPatternType = 1;
        state.patternFile = "datos.in";
        state.inMemory.patternFile = "datos.in";
        state.displayMode = kDisplayAllPatterns;
        state.recomputeOnPaint = 1;
        for (int x = 0; x < 3; ++x) {
            test::SetNeuron(*sim, x, 0, { static_cast<float>(x) });
        }
        // Distances to the winners: 0.1 is 0.1 from neuron 0, 1.9 is 0.1 from neuron 2 and 0.95 is
        // 0.05 from neuron 1. No pattern is near a tie, and each neuron wins exactly one pattern,
        // so every cell has a text of its own.
        const float values[] = { 0.1F, 1.9F, 0.95F };
        const int types[] = { 0, 1, 0 };
        for (int p = 0; p < 3; ++p) {
            test::SetPattern(*sim, p, { values[p] });
            // Patterns and types count from 0 here, while the texts count patterns from 1 and give
            // types as letters: index 1 with type 1 reads "2B".
            sim->patternSet.patternTypes[static_cast<std::size_t>(p)] = types[p];
        }
        sim->labels.labelFile = "nombres.txt";
        // Only the first pattern has a name, so the tests see both forms of a label: "1A (uno)"
        // with the name in brackets and "3A" with none.
        sim->labels.names = { "uno", "", "" };
    }

    // Declared before ui, which is built from *sim: members are made in this order and destroyed
    // in the reverse one.
    std::unique_ptr<Simulator> sim = test::MakeSimulator(3, 1, 1, 1);
    ScriptedShellUi ui { *sim };
};

class ViewAccessibility : public Accessibility
{
protected:
    // Leaves the view painted and its words up to date before a test starts. grab() paints at once
    // instead of waiting for the event loop, and FollowDisplay() comes after it. Tests that change
    // the display mode and then call FollowDisplay() themselves repeat the pair in this order.
    ViewAccessibility()
    {
        view.resize(640, 480);
        view.show();
        // EXPECT and not ASSERT, because a failing ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grab();
        view.FollowDisplay();
    }

    // Qt keeps the interface in its own cache, so callers must not delete it. Each call asks
    // again, so a test can call it after every change of the display.
    QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(&view); }

    CNalvorView view { *sim, ui };
};

TEST_F(ViewAccessibility, TheTableSaysWhereEachPatternLanded)
{
    QAccessibleInterface* map = Table();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->role(), QAccessible::Table);
    EXPECT_EQ(map->text(QAccessible::Name),
        QStringLiteral("PRESENTACION MAPA AUTOORGANIZADO: FICHERO datos.in"));
    EXPECT_TRUE(map->text(QAccessible::Description).startsWith(QStringLiteral("* TIPO A\n")));
    QAccessibleTableInterface* table = map->tableInterface();
    ASSERT_NE(table, nullptr);
    // ASSERT, because the loop below uses the cells of these three columns. The children are the
    // cells, 1 row by 3 columns.
    ASSERT_EQ(table->rowCount(), 1);
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(map->childCount(), 3);
    const QString expected[] = { QStringLiteral("Neurona (0, 0): 1A (uno)"),
        QStringLiteral("Neurona (1, 0): 3A"), QStringLiteral("Neurona (2, 0): 2B") };
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        QAccessibleInterface* cell = table->cellAt(0, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), expected[column]);
        // The tooltip's story.
        EXPECT_TRUE(cell->text(QAccessible::Description)
                        .startsWith(QStringLiteral("Neurona (%1, 0)\nValor U: ").arg(column)));
        // Pointers are compared on purpose: a cell reached as a child, by row and column or by a
        // point on the screen must be one and the same object.
        EXPECT_EQ(map->child(column), cell);
        EXPECT_EQ(map->indexOfChild(cell), column);
        EXPECT_EQ(cell->parent(), map);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
        // Its square, 40 units from the map's left, on the screen.
        const QRect square = cell->rect();
        // For column 2 the corner is at x = 10 + 40 * 2 = 90 and y = 40 inside the view.
        // Accessible rectangles are in screen coordinates, hence mapToGlobal; childAt takes the
        // same coordinates.
        EXPECT_EQ(square.topLeft(), view.mapToGlobal(QPoint(10 + 40 * column, 40)));
        EXPECT_EQ(map->childAt(square.center().x(), square.center().y()), cell);
    }
    // Rows count from 0, so row 1 is the first one past the end of this map and gives null.
    EXPECT_EQ(table->cellAt(1, 0), nullptr);
}

TEST_F(ViewAccessibility, ArrowKeysWalkTheNeuronsAndReadEachStory)
{
    // A widget has the focus only while its window is active, so the activation must be complete
    // before setFocus is checked.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());
    EXPECT_FALSE(view.Cursor().has_value());
    // Each step is a key and the column expected after it. The first Right puts the cursor on
    // neuron 0, as there was none. The fourth Right finds it at the last column and leaves it
    // there, and Down does nothing on a map of one row.
    const struct
    {
        Qt::Key key;
        int column;
    } steps[] = { { Qt::Key_Right, 0 }, { Qt::Key_Right, 1 }, { Qt::Key_Right, 2 },
        { Qt::Key_Right, 2 }, { Qt::Key_Down, 2 }, { Qt::Key_Left, 1 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.column);
        QTest::keyClick(&view, step.key);
        ASSERT_TRUE(view.Cursor().has_value());
        EXPECT_EQ(*view.Cursor(), (NeuronPosition { step.column, 0 }));
        EXPECT_TRUE(QToolTip::isVisible());
        // The tooltip is rich text, so the line break of the cell's description appears here as
        // <br>.
        EXPECT_TRUE(QToolTip::text().startsWith(
            QStringLiteral("<p style='white-space:nowrap'>Neurona (%1, 0)<br>").arg(step.column)))
            << QToolTip::text().toStdString();
        // The screen reader's focus: the cell of that neuron.
        QAccessibleInterface* focus = Table()->focusChild();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->state().focused);
        EXPECT_EQ(focus->tableCellInterface()->columnIndex(), step.column);
        EXPECT_TRUE(focus->text(QAccessible::Name)
                        .startsWith(QStringLiteral("Neurona (%1, 0)").arg(step.column)));
        // The selection is the focused cell and no other, so it moves with the cursor and does not
        // pile up.
        EXPECT_EQ(
            Table()->tableInterface()->selectedCells(), QList<QAccessibleInterface*> { focus });
    }
}

TEST_F(ViewAccessibility, TheWordsFollowTheDisplay)
{
    // The signal tells that the words changed, not that FollowDisplay() was called: the
    // constructor has already followed this same display, so a second call must stay silent.
    QSignalSpy changed(&view, &CNalvorView::DescriptionChanged);
    view.FollowDisplay();
    EXPECT_EQ(changed.count(), 0) << "nothing new";

    sim->state.displayMode = kDisplayHitMap;
    view.grab();
    view.FollowDisplay();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(
        Table()->text(QAccessible::Name), QStringLiteral("MAPA DE ACIERTOS: FICHERO datos.in"));
    // Neuron 1 wins only pattern 3, hence one hit, added after the usual label.
    EXPECT_EQ(Table()->tableInterface()->cellAt(0, 1)->text(QAccessible::Name),
        QStringLiteral("Neurona (1, 0): 3A; aciertos 1"));

    // The pattern presented, as the recall draws it.
    sim->state.displayMode = kDisplayPatternRecall;
    sim->state.runState = kRunRecall;
    // An index from 0, so the texts speak of pattern 2, of type B.
    sim->state.currentPattern = 1;
    view.grab();
    view.FollowDisplay();
    EXPECT_EQ(Table()->text(QAccessible::Description), QStringLiteral("PATRÓN: 2 - TIPO: B"));
    // Neuron 2 holds 2 and the pattern 1.9, so the distance is 0.1, written with three decimals.
    EXPECT_EQ(Table()->tableInterface()->cellAt(0, 2)->text(QAccessible::Name),
        QStringLiteral("Neurona (2, 0): 2B; distancia al patrón 2 0.100"));
}

TEST_F(ViewAccessibility, APaintIsFollowedWithoutBeingAsked)
{
    QSignalSpy changed(&view, &CNalvorView::DescriptionChanged);
    sim->state.displayMode = kDisplayUMatrix;
    // update() only asks for a paint, which comes when the event loop runs inside qWaitFor.
    // FollowDisplay() is not called here: the paint alone must lead to the signal.
    view.update();
    // However long the machine takes.
    EXPECT_TRUE(QTest::qWaitFor([&changed] { return changed.count() > 0; }, 60000));
    EXPECT_TRUE(Table()->text(QAccessible::Name).startsWith(QStringLiteral("MATRIZ U")));
}

class WindowAccessibility : public Accessibility
{
protected:
    WindowAccessibility() { Open(frame); }

    // Apart from the constructor so that a test can open a second window over the same simulator,
    // as a new start of the program would.
    void Open(CMainFrame& window)
    {
        window.Create(*sim, ui, dialogs, curve);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The dialogs and the curve come before the frame because Create() is given both; the frame is
    // then destroyed first.
    test::CancelledDialogs dialogs;
    LearningCurveLog curve;
    CMainFrame frame;
};

TEST_F(WindowAccessibility, DescribeTheMapShowsTheSameWordsToReadAndCopy)
{
    MapDescriptionDock& dock = frame.DescriptionDock();
    EXPECT_FALSE(dock.isVisible());
    QAction* item = frame.Document().Action(CommandId::DescribeMap);
    item->trigger();
    ASSERT_TRUE(dock.isVisible());
    frame.View().grab();
    frame.View().FollowDisplay();
    // A reference to the live control, read again below once the display has changed.
    const QPlainTextEdit& text = dock.Text();
    EXPECT_TRUE(text.isReadOnly());
    // Read-only text does not by itself let the cursor keys select; this flag does, so the words
    // can be copied without a mouse.
    EXPECT_TRUE(text.textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    // The title, the legend, the size of the map and then one line for each neuron: the same words
    // that the table gives as its name, description and cells.
    EXPECT_EQ(text.toPlainText(),
        QStringLiteral("PRESENTACION MAPA AUTOORGANIZADO: FICHERO datos.in\n* TIPO A\n* TIPO B\n"
                       "* TIPO C\n* TIPO D\n* TIPO E\n* TIPO F\n* TIPO G\n"
                       "Mapa de 3 columnas por 1 filas; neurona (columna, fila):\n"
                       "Neurona (0, 0): 1A (uno)\nNeurona (1, 0): 3A\nNeurona (2, 0): 2B\n"));
    // And follows the display.
    sim->state.displayMode = kDisplayHitMap;
    frame.View().grab();
    frame.View().FollowDisplay();
    EXPECT_TRUE(
        text.toPlainText().startsWith(QStringLiteral("MAPA DE ACIERTOS: FICHERO datos.in\n")))
        << text.toPlainText().toStdString();
    item->trigger();
    EXPECT_FALSE(dock.isVisible());
}

TEST_F(WindowAccessibility, ThePaletteOfAnyColourVisionIsOffUntilChosenAndThenRemembered)
{
    QAction* option = frame.Document().Action(CommandId::DistinctPalette);
    EXPECT_TRUE(option->isCheckable());
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(sim->state.typePalette, kPaletteUsual);
    option->trigger();
    EXPECT_EQ(sim->state.typePalette, kPaletteDistinct);
    {
        // Both windows share the simulator's state, so the palette is put back first. The distinct
        // palette found after opening can then come only from the remembered setting.
        sim->state.typePalette = kPaletteUsual;
        CMainFrame again;
        Open(again);
        EXPECT_TRUE(again.Document().Action(CommandId::DistinctPalette)->isChecked());
        EXPECT_EQ(sim->state.typePalette, kPaletteDistinct);
    }
    // This is the first window's option, still checked, so the trigger turns it off, and the
    // stored setting with it.
    option->trigger();
    EXPECT_EQ(sim->state.typePalette, kPaletteUsual);
    EXPECT_FALSE(QSettings().value(QStringLiteral("vista/paletaParaDaltonismo")).toBool());
}

TEST_F(WindowAccessibility, TheCurveReadsItsLastValues)
{
    frame.Document().Action(CommandId::LearningCurve)->trigger();
    LearningCurveView& plot = frame.CurveDock().View();
    EXPECT_EQ(plot.accessibleName(), QStringLiteral("Curva de aprendizaje"));
    // No run has taken place, so the log is empty and the description says when the curve will
    // appear.
    EXPECT_EQ(plot.accessibleDescription(), QStringLiteral("La curva aparece al entrenar un mapa"));
}

TEST_F(WindowAccessibility, WhatWasWrittenAndTheMapsErrorsReachTheScreenReader)
{
    // A shell of the test's own, attached to the fixture's frame; being local, it goes before the
    // frame does.
    QtShellUi shell;
    shell.Attach(&frame, &frame.View(), nullptr, &frame.Messages());
    const QLabel* pane = nullptr;
    // The pane is recognised by its idle text and its lack of an object name. The search must come
    // before the first ShowStatus, which replaces that text.
    for (const QLabel* label : frame.statusBar()->findChildren<QLabel*>()) {
        if (label->text() == frame.Messages().IdleText() && label->objectName().isEmpty()) {
            pane = label;
        }
    }
    ASSERT_NE(pane, nullptr);
    // Asks for the name afresh at each call. The cast is there because Qt takes a non-const
    // object, though the label is only read.
    const auto heard = [pane] {
        return QAccessible::queryAccessibleInterface(const_cast<QLabel*>(pane))
            ->text(QAccessible::Name);
    };
    shell.ShowStatus("Pesos grabados en «mapa.w»");
    EXPECT_EQ(pane->text(), QStringLiteral("Pesos grabados en «mapa.w»"));
    EXPECT_EQ(heard(), QStringLiteral("Pesos grabados en «mapa.w»"));
    // Said alone, the errors leave the pane's text as it was.
    shell.Announce("Error de cuantificación 0.1000; error topográfico 0.0000");
    EXPECT_EQ(pane->text(), QStringLiteral("Pesos grabados en «mapa.w»"));
    EXPECT_EQ(heard(), QStringLiteral("Error de cuantificación 0.1000; error topográfico 0.0000"));
    // A new status replaces the announced words too, so what is heard and what is shown agree
    // again.
    shell.ShowStatus("Informe grabado en «informe.pdf»");
    EXPECT_EQ(heard(), QStringLiteral("Informe grabado en «informe.pdf»"));
}

} // namespace
} // namespace nalvor
