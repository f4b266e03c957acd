// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/import_values.h"
#include "dialog_test_support.h"
#include "dialogs/accessible_controls.h"
#include "dialogs/animation_dialog.h"
#include "dialogs/discrimination_dialog.h"
#include "dialogs/import_dialog.h"
#include "dialogs/pretrained_map_dialog.h"
#include "dialogs/random_weights_dialog.h"
#include "dialogs/recall_format_dialog.h"
#include "dialogs/saturation_dialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Checks what a screen reader gets from the dialogs through Qt's accessibility interfaces, and
// then how the keyboard moves through the import table. Most checks read a name, value or
// description through AccessibleText. The import tests mostly share the small table of WineValues,
// and the Tab tests need a shown, active window because they follow the application's focus
// widget.
QString AccessibleText(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    // The ASSERT macros only work in functions returning void, so a missing interface is recorded
    // here and an empty string returned, which lets the calling test go on.
    EXPECT_NE(accessible, nullptr);
    return accessible != nullptr ? accessible->text(kind) : QString();
}

QString NameOf(QObject* object) { return AccessibleText(object, QAccessible::Name); }

struct NamedField
{
    // Key by which test::Field finds the edit in its dialog.
    const char* field;
    // UTF-8 text expected both as the edit's accessible name and as the name of its label.
    const char* name;
};

struct DialogNames
{
    const char* caption;
    // A factory and not a finished dialog: kDialogNames is initialised before main runs, when
    // there is no QApplication yet, and widgets cannot be built without one.
    std::function<std::unique_ptr<ModalDialog>()> make;
    std::vector<NamedField> fields;
};

// The texts of the labels beside each field, as the dialogs show them.
const DialogNames kDialogNames[] = {
    { "APRENDIZAJE CON PESOS ALEATORIOS", [] { return std::make_unique<CRandomWeightsDialog>(); },
        { { "upperLimit", "Límite superior" }, { "lowerLimit", "Límite inferior" },
            { "neuronsX", "Neuronas en la dirección X" },
            { "neuronsY", "Neuronas en la dirección Y" },
            { "learningRate", "Ritmo inicial de aprendizaje" },
            { "radius", "Radio inicial de vecindad" },
            { "epsilonIterations", "Número de iteraciones hasta alcanzar eps = 0.01" },
            { "deltaIterations", "Número de iteraciones hasta alcanzar delta = 1" },
            { "totalIterations", "Número de iteraciones hasta finalizar entrenamiento" },
            { "refreshEvery", "Refresca pantalla cada" } } },
    { "MAPA PREENTRENADO", [] { return std::make_unique<CPretrainedMapDialog>(); },
        { { "learningRate", "Ritmo de aprendizaje" }, { "radius", "Radio de vecindad" },
            { "epsilonIterations", "Iteraciones hasta alcanzar eps = 0.01" },
            { "deltaIterations", "Iteraciones hasta alcanzar delta = 1" },
            { "totalIterations", "Iteraciones hasta finalizar entrenamiento" },
            { "refreshEvery", "Refresca pantalla cada" } } },
    { "Representación de actividad", [] { return std::make_unique<CDiscriminationDialog>(); },
        { { "discrimination", "Introduzca el valor del factor discriminador" } } },
    { "Selección de valores de saturacion", [] { return std::make_unique<CSaturationDialog>(); },
        { { "positiveSaturation", "Pesos positivos ....." },
            { "negativeSaturation", "Pesos negativos ..." } } },
};

TEST(AccessibleControls, EveryFieldOfTheParameterDialogsIsNamedByItsLabel)
{
    for (const DialogNames& dialogNames : kDialogNames) {
        SCOPED_TRACE(dialogNames.caption);
        const std::unique_ptr<ModalDialog> dialog = dialogNames.make();
        ASSERT_EQ(dialog->windowTitle(), QString::fromUtf8(dialogNames.caption));
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        // The loop below only visits the fields listed in the table; comparing the counts makes an
        // edit that was added to a dialog but not to the table fail here.
        EXPECT_EQ(edits.size(), static_cast<qsizetype>(dialogNames.fields.size()));
        for (const NamedField& named : dialogNames.fields) {
            SCOPED_TRACE(named.field);
            QLineEdit* edit = test::Field(*dialog, named.field);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(NameOf(edit), QString::fromUtf8(named.name));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
            // The name alone could have been set by hand. The relation shows that the edit is tied
            // to a label object, to exactly one, and that this label reads the same.
            const auto labels = accessible->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.front().first->text(QAccessible::Name), QString::fromUtf8(named.name));
        }
    }
}

TEST(AccessibleControls, TheDiscriminationFieldIsDescribedByItsRange)
{
    // The range is expected as the description, so it stays apart from the name, which is the
    // label's text.
    CDiscriminationDialog dialog;
    EXPECT_EQ(AccessibleText(test::Field(dialog, "discrimination"), QAccessible::Description),
        QString::fromUtf8("(máximo 1., mínimo 0.)"));
}

// A header and three rows, with two numeric columns and one of text; the names in the header come
// back in the names of the role boxes.
constexpr std::string_view kWine = "Alcohol,Prolina,Clase\n"
                                   "14.23,1065,A\n"
                                   "13.2,1050,A\n"
                                   "12.37,520,B\n";

// Reads kWine into a table and builds the dialog's first values from both. A failed read is
// recorded but does not stop the test, as this function returns a value.
ImportDialogValues WineValues()
{
    ImportTable table;
    EXPECT_TRUE(
        ReadImportTable(kWine, EncodingChoice::Automatic, std::nullopt, std::nullopt, table).Ok());
    return FirstImportValues("/datos/vinos.csv", std::string(kWine), std::move(table));
}

// The import dialog's controls in the order they are laid out, each with its label.
TEST(AccessibleControls, TheImportDialogsControlsAreNamedByTheirLabelsNotTheirValues)
{
    CImportDialog dialog(nullptr, WineValues());
    // Only direct children are taken, which leaves out the role boxes inside the table. The
    // indices below rest on the order of the children, so the counts are asserted before any is
    // used.
    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    const QList<QSpinBox*> spins = dialog.findChildren<QSpinBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 5);
    ASSERT_EQ(spins.size(), 2);
    struct Case
    {
        QWidget* control;
        const char* name;
    };
    const Case cases[] = { { boxes[0], "Codificación:" }, { boxes[1], "Separador de campos:" },
        { boxes[2], "Separador decimal:" }, { boxes[3], "Escala de cada componente:" },
        { boxes[4], "Filas que se importan:" }, { spins[0], "cuántas:" }, { spins[1], "semilla:" },
        { dialog.findChild<QLineEdit*>(), "Fichero de patrones:" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOf(c.control), QString::fromUtf8(c.name));
    }
    // The item chosen is the value, apart from the name.
    EXPECT_EQ(AccessibleText(boxes[3], QAccessible::Value), QStringLiteral("De 0 a 1 (range)"));
    // Naming the box by its label must not change the kind of control that is announced.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(boxes[3])->role(), QAccessible::ComboBox);

    const QStringList columns { "Alcohol", "Prolina", "Clase" };
    for (int c = 0; c < columns.size(); ++c) {
        SCOPED_TRACE(c);
        // A role box is named after its column's header, so that several boxes showing the same
        // item can be told apart: column 1 gives «Prolina».
        EXPECT_EQ(
            NameOf(dialog.RoleBox(c)), QStringLiteral("Papel de la columna «%1»").arg(columns[c]));
    }
    // Looked up by its text so as not to depend on the item's position. If it were missing,
    // findText would give -1, which leaves the box without a choice, and the next check would
    // fail.
    dialog.RoleBox(2)->setCurrentIndex(dialog.RoleBox(2)->findText(QStringLiteral("Tipo")));
    EXPECT_EQ(AccessibleText(dialog.RoleBox(2), QAccessible::Value), QStringLiteral("Tipo"));
}

// The other dialogs' controls: the spin boxes by their labels, the buttons by their texts.
TEST(AccessibleControls, TheAnimationAndRecallDialogsControlsAreNamed)
{
    CAnimationDialog animation(nullptr, AnimationValues {});
    const QList<QSpinBox*> spins = animation.findChildren<QSpinBox*>();
    // Asserted because the loop below indexes exactly three boxes.
    ASSERT_EQ(spins.size(), 3);
    const char* const spinNames[] = { "Anchura de los cuadros (píxeles):",
        "Altura de los cuadros (píxeles):", "Milisegundos de cada cuadro:" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(spinNames[i]);
        EXPECT_EQ(NameOf(spins[i]), QString::fromUtf8(spinNames[i]));
    }
    QCheckBox* colours = animation.findChild<QCheckBox*>();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(NameOf(colours),
        QString::fromUtf8("Con los colores de la impresión: etiquetas y leyenda en negro"));

    CRecallFormatDialog recall;
    QStringList formats;
    // The names are gathered in the order of the children, so the comparison fixes the order of
    // the formats as well as their wording, and fails if there is one more or one fewer.
    for (QRadioButton* format : recall.findChildren<QRadioButton*>()) {
        formats << NameOf(format);
    }
    EXPECT_EQ(formats,
        QStringList({ QStringLiteral("Todos los patrones"), QString::fromUtf8("Pausa por patrón"),
            QString::fromUtf8("Actividad máxima") }));
    QStringList buttons;
    for (QPushButton* button : recall.findChildren<QPushButton*>()) {
        buttons << NameOf(button);
    }
    EXPECT_EQ(buttons, QStringList({ QStringLiteral("Aceptar"), QStringLiteral("Cancelar") }));
}

// A box with neither a name nor a label keeps Qt's answer, its item.
TEST(AccessibleControls, AComboBoxWithoutALabelIsNamedByItsItem)
{
    // Called directly, as this test builds a bare QComboBox and none of the dialogs.
    InstallAccessibleControls();
    QComboBox box;
    box.addItems({ QStringLiteral("uno"), QStringLiteral("dos") });
    // The second item is chosen so that a name always taken from the first one would fail.
    box.setCurrentIndex(1);
    EXPECT_EQ(NameOf(&box), QStringLiteral("dos"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    // The list of items is the box's only accessible child, and child and indexOfChild have to
    // agree: the child at 0 must be found again at 0.
    ASSERT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(0)->object(), box.view());
    EXPECT_EQ(accessible->indexOfChild(accessible->child(0)), 0);
}

TEST(AccessibleControls, ASlidersValueIsReadAsItsText)
{
    ValueTextSlider slider(Qt::Horizontal);
    slider.setRange(0, 220);
    slider.setValue(201);
    // Until a text is set, the value is read as the plain number.
    EXPECT_EQ(AccessibleText(&slider, QAccessible::Value), QStringLiteral("201"));
    slider.SetValueText(QStringLiteral("Iteración 201 de 220"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Iteración 201 de 220"));
    // The text only changes what is read aloud. The numeric interface still gives 201 out of 220,
    // and setting 5 through it moves the slider itself.
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 201);
    EXPECT_EQ(value->maximumValue().toInt(), 220);
    value->setCurrentValue(5);
    EXPECT_EQ(slider.value(), 5);
}

// The widgets that Tab (or Backtab) gives the focus to, from the focused one, the table's own
// stop left out: Qt may pass its focus on to the box of the current cell.
QList<QWidget*> Visited(Qt::Key key, int presses, const QWidget* table)
{
    QList<QWidget*> visited;
    for (int i = 0; i < presses; ++i) {
        // Each key goes to whichever widget has the focus at that moment, so every press carries
        // on from where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), key);
        // A press that lands on the table counts as a press but adds nothing, so the list may be
        // shorter than presses: five presses with one stop on the table give four widgets.
        if (QApplication::focusWidget() != table) {
            visited << QApplication::focusWidget();
        }
    }
    return visited;
}

// From the separators, Tab goes through each column's role from the left and then on to the
// controls below the table: it is not held in the table; Backtab comes back the same way.
TEST(AccessibleControls, TabGoesThroughTheImportTableAndOnToTheControlsBelow)
{
    CImportDialog dialog(nullptr, WineValues());
    dialog.show();
    dialog.activateWindow();
    // Without an active window there may be no focus widget to send the keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto* preview = dialog.findChild<QTableWidget*>();
    const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    // The decimal separator is the last control before the table, so the next Tab enters it.
    boxes[2]->setFocus();
    ASSERT_TRUE(boxes[2]->hasFocus());
    const QList<QWidget*> forward { dialog.RoleBox(0), dialog.RoleBox(1), dialog.RoleBox(2),
        boxes[3], boxes[4] };
    QList<QWidget*> visited = Visited(Qt::Key_Tab, 5, preview);
    // Five presses are enough if the table takes no stop of its own. If it took one, only four
    // widgets were recorded and one more press reaches boxes[4]. A second stop on the table would
    // still fail the comparison.
    if (visited.size() < forward.size()) {
        visited << Visited(Qt::Key_Tab, 1, preview);
    }
    EXPECT_EQ(visited, forward);

    const QList<QWidget*> backward { boxes[3], dialog.RoleBox(2), dialog.RoleBox(1),
        dialog.RoleBox(0), boxes[2] };
    // Starts from boxes[4], where the way forward ended, so that box is not in the list. Six
    // presses are made for five widgets, since one of them is expected to stop on the table and be
    // left out.
    visited = Visited(Qt::Key_Backtab, 6, preview);
    EXPECT_EQ(visited, backward);
}

// A table far wider than the dialog: the role reached by Tab comes into sight.
TEST(AccessibleControls, ARoleReachedByTabIsScrolledIntoSight)
{
    std::string text;
    // Forty columns, c0 to c39, over a single row of ones, which is enough to make the table
    // overflow the dialog sideways.
    for (int c = 0; c < 40; ++c) {
        text += (c > 0 ? "," : "") + std::string("c") + std::to_string(c);
    }
    text += "\n";
    for (int c = 0; c < 40; ++c) {
        text += (c > 0 ? ",1" : "1");
    }
    text += "\n";
    ImportTable table;
    ASSERT_TRUE(
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table).Ok());
    CImportDialog dialog(nullptr, FirstImportValues("/datos/ancha.csv", text, std::move(table)));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* preview = dialog.findChild<QTableWidget*>();
    QComboBox* last = dialog.RoleBox(39);
    // The last box has to start out of sight; otherwise the final check would pass without any
    // scrolling.
    ASSERT_FALSE(preview->viewport()->rect().contains(last->geometry()));
    // The focus starts on the neighbouring box so that a single Tab arrives at the last one, as a
    // user would reach it.
    dialog.RoleBox(38)->setFocus();
    QTest::keyClick(dialog.RoleBox(38), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(preview->viewport()->rect().contains(last->geometry()));
}

} // namespace
} // namespace nalvor
