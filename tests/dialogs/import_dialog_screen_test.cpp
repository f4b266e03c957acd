// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/import_values.h"
#include "dialogs/import_dialog.h"

#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Fourteen columns of long names, as a table of wines has them, and ten rows.
ImportDialogValues WineValues()
{
    const char* const names[] = { "Alcohol", "Ácido málico", "Ceniza", "Alcalinidad de la ceniza",
        "Magnesio", "Fenoles totales", "Flavonoides", "Fenoles no flavonoides", "Proantocianinas",
        "Intensidad del color", "Tonalidad", "OD280/OD315 de los vinos diluidos", "Prolina",
        "Clase" };
    std::string text;
    for (const char* name : names) {
        text += std::string(text.empty() ? "" : ",") + name;
    }
    text += "\n";
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 13; ++c) {
            text += std::to_string(100 + r * 13 + c) + ".25,";
        }
        text += r % 2 == 0 ? "A\n" : "B\n";
    }
    ImportTable table;
    EXPECT_TRUE(
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table).Ok());
    return FirstImportValues("/datos/vinos.csv", text, std::move(table));
}

// The controls' places overlap nowhere, the table's least of all, and no wrapped text is cut.
void ExpectNoOverlap(const QDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        }
    }
    const auto* preview = dialog.findChild<QTableWidget*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_GT(preview->height(), 0);
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != preview && control->isVisible()) {
            EXPECT_FALSE(control->geometry().intersects(preview->geometry()))
                << control->metaObject()->className();
        }
    }
}

// A screen of 1280 × 1024 at scale 2 lays out 640 × 512 pixels, less its panel and the
// window's frame: the ctest run "Screen1280Scale2/" gives the tests that screen; the others
// check the least size on whatever screen they have.
constexpr QSize kScreenAtScale2(640, 512);
constexpr int kPanelAndFrame = 64;

TEST(ImportDialogOnTheScreen, ItsControlsFitAScreenOf1280By1024AtScale2)
{
    CImportDialog dialog(nullptr, WineValues());
    const QSize room(kScreenAtScale2.width(), kScreenAtScale2.height() - kPanelAndFrame);
    EXPECT_LE(dialog.minimumSizeHint().width(), room.width());
    EXPECT_LE(dialog.minimumSizeHint().height(), room.height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // At its least width its wrapped texts take the most lines.
    dialog.resize(dialog.minimumSizeHint().width(), room.height());
    QTest::qWait(0);
    ExpectNoOverlap(dialog);
}

TEST(ImportDialogOnTheScreen, OpensWithinTheScreenWithTheTableBesideTheForm)
{
    CImportDialog dialog(nullptr, WineValues());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect room = dialog.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().width() << " x " << dialog.frameGeometry().height() << " on "
        << room.width() << " x " << room.height();
    ExpectNoOverlap(dialog);
}

} // namespace
} // namespace nalvor
