// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/import_values.h"
#include "dialogs/import_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Tests the import dialog on tables read from text in memory. ValuesFor runs a text through
// ReadImportTable and FirstImportValues, and a test builds a CImportDialog on the result, works
// its widgets directly and reads the choices back from Values() after accept(). Widgets are found
// by type and position, so the order in which the dialog creates them matters here. This sample
// has semicolons between fields, decimal commas, an empty first heading and an empty cell in its
// last row.
constexpr std::string_view kTable = ";largo;ancho;especie\n"
                                    "flor 1;5,1;3,5;setosa\n"
                                    "flor 2;4,9;;setosa\n";

// A failed read is reported with EXPECT_TRUE, because ASSERT_TRUE does not compile in a function
// that returns a value; the test then goes on with whatever the table holds.
ImportDialogValues ValuesFor(std::string_view text)
{
    ImportTable table;
    EXPECT_TRUE(
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table).Ok());
    return FirstImportValues("/datos/hoja.csv", std::string(text), std::move(table));
}

// Picks by place among the children of that type: for QComboBox, 0 is the encoding, 1 the field
// separator and 2 the decimal one. A combo box created ahead of these would shift the numbers. An
// index past the end gives null.
template <typename Widget> Widget* Named(const QDialog& dialog, int index)
{
    const QList<Widget*> widgets = dialog.findChildren<Widget*>();
    return index < widgets.size() ? widgets[index] : nullptr;
}

TEST(ImportDialog, ShowsTheTableWithARolePerColumnAndGivesBackTheChoices)
{
    CImportDialog dialog(nullptr, ValuesFor(kTable));
    const auto* preview = dialog.findChild<QTableWidget*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->columnCount(), 4);
    // Two data rows make three, as row 0 of the preview comes before the data; "flor 1" is
    // therefore row 1.
    EXPECT_EQ(preview->rowCount(), 3);
    EXPECT_EQ(preview->item(1, 1)->text(), QStringLiteral("5,1"));
    EXPECT_EQ(preview->item(2, 0)->text(), QStringLiteral("flor 2"));
    EXPECT_EQ(dialog.RoleBox(0)->currentText(), QStringLiteral("Nombre"));
    EXPECT_EQ(dialog.RoleBox(3)->currentText(), QStringLiteral("Componente"));
    // Roles are chosen by their shown text; findText gives -1 for a text that is absent, which
    // would leave the box with no choice.
    dialog.RoleBox(3)->setCurrentIndex(dialog.RoleBox(3)->findText(QStringLiteral("Tipo")));
    dialog.RoleBox(2)->setCurrentIndex(dialog.RoleBox(2)->findText(QStringLiteral("Ignorar")));
    dialog.findChild<QLineEdit*>()->setText(QStringLiteral("/datos/flores.in"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const ImportDialogValues& values = dialog.Values();
    // In column order: the first two keep the roles proposed, the last two have those set above.
    EXPECT_EQ(values.roles,
        (std::vector<ColumnRole> {
            ColumnRole::Name, ColumnRole::Component, ColumnRole::Ignore, ColumnRole::Type }));
    EXPECT_EQ(values.patternFile, "/datos/flores.in");
    EXPECT_EQ(values.method, ScalingMethod::Range);
    EXPECT_EQ(values.limit.kind, RowLimit::Kind::None);
    EXPECT_TRUE(values.table.decimalComma);
}

TEST(ImportDialog, SplitsTheTableAgainWhenTheSeparatorsChange)
{
    CImportDialog dialog(nullptr, ValuesFor(kTable));
    auto* delimiter = Named<QComboBox>(dialog, 1);
    auto* decimal = Named<QComboBox>(dialog, 2);
    ASSERT_EQ(delimiter->currentText(), QStringLiteral("Punto y coma"));
    ASSERT_EQ(decimal->currentText(), QStringLiteral("Coma"));
    const auto* preview = dialog.findChild<QTableWidget*>();
    // The heading line has no comma, so the table shrinks to one column. The first data line
    // splits into "flor 1;5", "1;3" and "5;setosa", of which the preview shows the first.
    delimiter->setCurrentIndex(delimiter->findText(QStringLiteral("Coma")));
    EXPECT_EQ(preview->columnCount(), 1);
    EXPECT_TRUE(dialog.findChild<QLabel*>()->text().endsWith(
        QStringLiteral("La tabla se lee como una sola columna: pruebe el separador de campos "
                       "«Punto y coma».")));
    EXPECT_EQ(preview->item(1, 0)->text(), QStringLiteral("flor 1;5"));
    // The roles are proposed anew with the split: this column was a name when the table had four.
    EXPECT_EQ(dialog.RoleBox(0)->currentText(), QStringLiteral("Componente"));
    delimiter->setCurrentIndex(delimiter->findText(QStringLiteral("Punto y coma")));
    EXPECT_EQ(preview->columnCount(), 4);
    EXPECT_FALSE(dialog.findChild<QLabel*>()->text().contains(QStringLiteral("sola columna")));
    // Going to another field separator and back must not disturb the decimal one.
    EXPECT_EQ(decimal->currentText(), QStringLiteral("Coma"));
    decimal->setCurrentIndex(decimal->findText(QStringLiteral("Punto")));
    dialog.accept();
    EXPECT_FALSE(dialog.Values().table.decimalComma);
    EXPECT_EQ(dialog.Values().table.delimiter, ';');
}

TEST(ImportDialog, SaysTheEncodingFoundAndReadsTheTableAgainInTheOneChosen)
{
    // Byte 0xF1 is ñ in Windows-1252. The "a" of "Señal" is written \x61 because a hex escape
    // takes every hex digit after it, so "\xF1a" would be read as one number.
    CImportDialog dialog(nullptr, ValuesFor("A\xF1o;Clase\r\n1,5;Se\xF1\x61l\r\n"));
    auto* encoding = Named<QComboBox>(dialog, 0);
    // These pointers are used across several readings, so the dialog has to refill the same label
    // and table, not replace them.
    const auto* found = dialog.findChild<QLabel*>();
    const auto* preview = dialog.findChild<QTableWidget*>();
    ASSERT_EQ(encoding->currentText(), QStringLiteral("Automática"));
    EXPECT_TRUE(
        found->text().startsWith(QStringLiteral("/datos/hoja.csv (Windows-1252): 1 fila de datos")))
        << found->text().toStdString();
    EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), QStringLiteral("Año"));
    EXPECT_EQ(preview->item(1, 1)->text(), QStringLiteral("Señal"));

    // A reading that fails changes nothing but the label: the box goes back to the previous choice
    // and the preview keeps the table it had.
    encoding->setCurrentIndex(encoding->findText(QStringLiteral("UTF-8")));
    EXPECT_EQ(found->text(),
        QStringLiteral("Línea 1: la tabla no está en UTF-8: el byte 0xF1 de esta línea no lo es; "
                       "elija otra codificación"));
    EXPECT_EQ(encoding->currentText(), QStringLiteral("Automática"));
    EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), QStringLiteral("Año"));

    encoding->setCurrentIndex(encoding->findText(QStringLiteral("Windows-1252")));
    EXPECT_EQ(encoding->currentText(), QStringLiteral("Windows-1252"));
    dialog.accept();
    EXPECT_EQ(dialog.Values().encoding, EncodingChoice::Windows1252);
    EXPECT_EQ(dialog.Values().table.header.front(), "Año");
}

TEST(ImportDialog, ALongTableStartsAsASampleOfAPatternFilesRows)
{
    std::string text = "v\n";
    for (int r = 0; r < 450; ++r) {
        text += std::to_string(r) + "\n";
    }
    CImportDialog dialog(nullptr, ValuesFor(text));
    // The preview is capped at kPreviewRows data rows, plus its row 0.
    EXPECT_EQ(dialog.findChild<QTableWidget*>()->rowCount(), CImportDialog::kPreviewRows + 1);
    dialog.accept();
    // Nothing was touched before accepting, so the sample of 400 out of 450 rows is the dialog's
    // starting choice; the two-row table above starts with no limit.
    EXPECT_EQ(dialog.Values().limit.kind, RowLimit::Kind::Sample);
    EXPECT_EQ(dialog.Values().limit.count, 400);
}

} // namespace
} // namespace nalvor
