// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_test_support.h"
#include "dialogs/qt_parameter_dialogs.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Acts on the modal dialog once it is running, as the user would.
void WhenModal(std::function<void(QWidget& dialog)> act)
{
    // The Run methods return only once their dialog has closed, so the action is queued first and
    // fires from the dialog's own event loop. It is moved into the lambda because WhenModal
    // returns before the timer fires.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, so act is not called on a null dialog.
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
        // The action has to end by pressing a button, or the call below would never return.
        test::Press(test::Button(dialog, "ACEPTAR"));
    });
    ASSERT_TRUE(dialogs.RunRandomWeightsDialog(values));
    // A field nobody touched must survive the trip through the dialog and back.
    EXPECT_EQ(values.neuronsX, 12);
    EXPECT_EQ(values.neuronsY, 4);
    EXPECT_EQ(values.learningRate, 0.4F);
}

TEST(QtParameterDialogs, CancelledPretrainedMapDialogLeavesTheValues)
{
    QtParameterDialogs dialogs(nullptr);
    // The values are given by position: the second is totalIterations and the last is the radius,
    // as the checks below show.
    PretrainedMapValues values { 150.0F, 170.0F, 150.0F, 10, 0.2F, 3.0F };
    WhenModal([](QWidget& dialog) {
        EXPECT_EQ(test::Field(dialog, "totalIterations")->text(), "170");
        test::TypeInto(test::Field(dialog, "radius"), "9");
        test::Press(test::Button(dialog, "CANCELAR"));
    });
    EXPECT_FALSE(dialogs.RunPretrainedMapDialog(values));
    EXPECT_EQ(values.radius, 3.0F);
}

TEST(QtParameterDialogs, ReturnsTheRecallChoicesOrNothingWhenCancelled)
{
    QtParameterDialogs dialogs(nullptr);
    WhenModal([](QWidget& dialog) {
        // The second radio button stands at position 1, and that position is what the call
        // returns.
        QTest::mouseClick(dialog.findChildren<QRadioButton*>()[1], Qt::LeftButton);
        test::Press(test::Button(dialog, "Aceptar"));
    });
    EXPECT_EQ(dialogs.RunRecallFormatDialog(), std::optional<int>(1));

    WhenModal([](QWidget& dialog) {
        test::TypeInto(test::Field(dialog, "discrimination"), "0.25");
        test::Press(test::Button(dialog, "Continuar"));
    });
    // 0.25 is exact in binary, so the optional floats can be compared for equality.
    EXPECT_EQ(dialogs.RunDiscriminationDialog(), std::optional<float>(0.25F));

    WhenModal([](QWidget& dialog) { test::Press(test::Button(dialog, "Cancelar")); });
    EXPECT_EQ(dialogs.RunSaturationDialog(), std::nullopt);

    // Accepting untouched defaults gives a value, which sets it apart from the cancelled run
    // before it.
    WhenModal([](QWidget& dialog) { test::Press(test::Button(dialog, "Aceptar")); });
    const std::optional<SaturationValues> saturation = dialogs.RunSaturationDialog();
    ASSERT_TRUE(saturation.has_value());
    EXPECT_EQ(saturation->negativeSaturation, -5.0F);
    EXPECT_EQ(saturation->positiveSaturation, 5.0F);
}

} // namespace
} // namespace nalvor
