// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/fields/import_values.h"
#include "dialog_test_support.h"
#include "dialogs/qt_parameter_dialogs.h"

#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Acts on the modal dialog once it is running, as the user would.
void WhenModal(std::function<void(QWidget& dialog)> act)
{
    // The dialog's Run call blocks in its own event loop, so the action is queued before it and
    // the zero timer fires once that loop runs. The action has to end by pressing a button that
    // closes the dialog, or Run does not return.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // ASSERT_NE leaves this lambda alone, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(QtParameterDialogs, RunsTheRandomWeightsDialogWithTheValuesGiven)
{
    QtParameterDialogs dialogs(nullptr);
    RandomWeightsValues values;
    values.neuronsX = 12;
    WhenModal([](QWidget& dialog) {
        EXPECT_EQ(test::Field(dialog, "neuronsX")->text(), "12");
        test::TypeInto(test::Field(dialog, "neuronsY"), "4");
        // Button compares the whole text, case included: this dialog has "ACEPTAR" where the
        // recall dialogs have "Aceptar".
        test::Press(test::Button(dialog, "ACEPTAR"));
    });
    ASSERT_TRUE(dialogs.RunRandomWeightsDialog(values));
    EXPECT_EQ(values.neuronsX, 12);
    EXPECT_EQ(values.neuronsY, 4);
    // The test neither sets nor types the learning rate. The comparison is exact, so the constant
    // must be the float 0.4F and not the double 0.4.
    EXPECT_EQ(values.learningRate, 0.4F);
}

TEST(QtParameterDialogs, CancelledPretrainedMapDialogLeavesTheValues)
{
    QtParameterDialogs dialogs(nullptr);
    // Filled by position: the second value is the total iterations, the last the radius.
    // Reordering the struct's fields would change what this test checks.
    PretrainedMapValues values { 150.0F, 170.0F, 150.0F, 10, 0.2F, 3.0F };
    WhenModal([](QWidget& dialog) {
        EXPECT_EQ(test::Field(dialog, "totalIterations")->text(), "170");
        // Typing before cancelling matters: a dialog that wrote to the values as the user types
        // would leave 9 in the radius.
        test::TypeInto(test::Field(dialog, "radius"), "9");
        test::Press(test::Button(dialog, "CANCELAR"));
    });
    EXPECT_FALSE(dialogs.RunPretrainedMapDialog(values));
    EXPECT_EQ(values.radius, 3.0F);
}

// Each action is queued right before the Run call it belongs to, since it acts on whichever dialog
// is modal when its timer fires.
TEST(QtParameterDialogs, ReturnsTheRecallChoicesOrNothingWhenCancelled)
{
    QtParameterDialogs dialogs(nullptr);
    WhenModal([](QWidget& dialog) {
        // The second radio button gives 1, so the formats count from 0 in the order of the
        // buttons.
        QTest::mouseClick(dialog.findChildren<QRadioButton*>()[1], Qt::LeftButton);
        test::Press(test::Button(dialog, "Aceptar"));
    });
    EXPECT_EQ(dialogs.RunRecallFormatDialog(), std::optional<int>(1));

    WhenModal([](QWidget& dialog) {
        test::TypeInto(test::Field(dialog, "discrimination"), "0.25");
        test::Press(test::Button(dialog, "Continuar"));
    });
    // 0.25 has an exact binary form, so the typed text can be compared for equality.
    EXPECT_EQ(dialogs.RunDiscriminationDialog(), std::optional<float>(0.25F));

    WhenModal([](QWidget& dialog) { test::Press(test::Button(dialog, "Cancelar")); });
    EXPECT_EQ(dialogs.RunSaturationDialog(), std::nullopt);

    // Accepting without typing returns the saturations the dialog opens with, -5 and 5.
    WhenModal([](QWidget& dialog) { test::Press(test::Button(dialog, "Aceptar")); });
    const std::optional<SaturationValues> saturation = dialogs.RunSaturationDialog();
    ASSERT_TRUE(saturation.has_value());
    EXPECT_EQ(saturation->negativeSaturation, -5.0F);
    EXPECT_EQ(saturation->positiveSaturation, 5.0F);
}

TEST(QtParameterDialogs, TheImportDialogOpenedAgainForTheSameTableShowsTheSamePlace)
{
    // Forty columns, wider than the preview.
    std::string text;
    for (int c = 0; c < 40; ++c) {
        text += (c > 0 ? "," : "") + std::string("columna") + std::to_string(c);
    }
    text += "\n";
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 40; ++c) {
            text += (c > 0 ? "," : "") + std::to_string(r * 40 + c);
        }
        text += "\n";
    }
    ImportTable table;
    ASSERT_TRUE(
        ReadImportTable(text, EncodingChoice::Automatic, std::nullopt, std::nullopt, table).Ok());
    ImportDialogValues values = FirstImportValues("/datos/ancha.csv", text, table);
    QtParameterDialogs dialogs(nullptr);
    const auto scrollBar = [](QWidget& dialog) {
        return dialog.findChild<QTableWidget*>()->horizontalScrollBar();
    };
    // Starts below any scroll position, so the check after the dialog closes also shows that the
    // action ran. Capturing it by reference is sound because Run blocks until then.
    int left = -1;
    WhenModal([&](QWidget& dialog) {
        QScrollBar* bar = scrollBar(dialog);
        // The scroll bar has no range until the table is laid out, and a value set before that
        // would be clamped to 0.
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }, 5000));
        // The middle differs both from the start and from the far end, so neither can pass for a
        // remembered place.
        bar->setValue(bar->maximum() / 2);
        left = bar->value();
        test::Press(test::Button(dialog, "Aceptar"));
    });
    ASSERT_TRUE(dialogs.RunImportDialog(values));
    ASSERT_GT(left, 0);

    struct Case
    {
        const char* what;
        std::string tablePath;
        int shows;
    };
    // Built after the first run because the expected place is not known before it.
    const Case cases[] = { { "the same table, refused", "/datos/ancha.csv", left },
        { "another table", "/datos/otra.csv", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is all that changes between the cases; the columns stay the same, so it is the
        // path that tells one table from another.
        values.tablePath = c.tablePath;
        bool reached = false;
        WhenModal([&](QWidget& dialog) {
            QScrollBar* bar = scrollBar(dialog);
            // Polls, because the place can be restored only once the bar has its range.
            reached = QTest::qWaitFor([bar, &c] { return bar->value() == c.shows; }, 2000);
            test::Press(test::Button(dialog, "Cancelar"));
        });
        EXPECT_FALSE(dialogs.RunImportDialog(values));
        // Checked after the dialog has closed, so that a wrong place still lets the action press
        // "Cancelar" and Run return.
        EXPECT_TRUE(reached);
    }
}

} // namespace
} // namespace nalvor
