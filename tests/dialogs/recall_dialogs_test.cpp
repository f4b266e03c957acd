// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_test_support.h"
#include "dialogs/discrimination_dialog.h"
#include "dialogs/recall_format_dialog.h"
#include "dialogs/saturation_dialog.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::Button;
using test::Field;
using test::Press;
using test::ShownDialog;
using test::TypeInto;

// Exercises the three small recall dialogs: the format choice, the discrimination and the
// saturation limits. Each test shows a new dialog through ShownDialog, changes it with clicks or
// keys, and then compares the members with what was entered. Accepting copies the controls into
// the members, while a cancel or a refusal of the only field leaves the old values. The radio
// buttons are found by type, so their order as children is the position stored in m_format.
QList<QRadioButton*> Formats(CRecallFormatDialog& dialog)
{
    return dialog.findChildren<QRadioButton*>();
}

TEST(RecallFormatDialog, OpensOnAllPatternsAndReturnsThePositionChosen)
{
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        // Every round starts from a new dialog, so the first button is checked again whatever the
        // last round chose.
        CRecallFormatDialog dialog;
        ShownDialog shown(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("SELECCION DE FORMATO"));
        const QList<QRadioButton*> formats = Formats(dialog);
        // The size is asserted because the fixed indices below would run past a shorter list.
        ASSERT_EQ(formats.size(), 3);
        EXPECT_EQ(formats[0]->text(), "Todos los patrones");
        EXPECT_EQ(formats[1]->text(), QString::fromUtf8("Pausa por patrón"));
        EXPECT_EQ(formats[2]->text(), QString::fromUtf8("Actividad máxima"));
        EXPECT_TRUE(formats[0]->isChecked());

        QTest::mouseClick(formats[chosen], Qt::LeftButton);
        for (int other = 0; other < 3; ++other) {
            // Exactly one button may be on. In the first round the click lands on a button already
            // checked, which must stay on.
            EXPECT_EQ(formats[other]->isChecked(), other == chosen);
        }
        Press(Button(dialog, "Aceptar"));
        EXPECT_TRUE(shown.Closed());
        EXPECT_EQ(dialog.m_format, chosen);
    }
}

TEST(RecallFormatDialog, GivesMinusOneWhenNoButtonIsChosen)
{
    CRecallFormatDialog dialog;
    // 7 matches none of the three positions, so the dialog opens with no button checked.
    dialog.m_format = 7;
    ShownDialog shown(dialog);
    for (const QRadioButton* format : Formats(dialog)) {
        EXPECT_FALSE(format->isChecked());
    }
    Press(Button(dialog, "Aceptar"));
    // Accepting reads the buttons back and stores -1 for none; the 7 does not survive.
    EXPECT_EQ(dialog.m_format, -1);
}

TEST(RecallFormatDialog, CancelLeavesTheFormatAlone)
{
    CRecallFormatDialog dialog;
    ShownDialog shown(dialog);
    QTest::mouseClick(Formats(dialog)[2], Qt::LeftButton);
    Press(Button(dialog, "Cancelar"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The click on the third button changed only the control, because m_format is written on
    // accepting and not on clicking.
    EXPECT_EQ(dialog.m_format, 0);
}

TEST(DiscriminationDialog, AcceptsZeroToOneAndRefusesOutside)
{
    // An empty message marks a text that must be accepted. Both ends, 0 and 1, belong to the
    // range, and "x" fails as a number before any range applies.
    const std::pair<const char*, const char*> cases[] = {
        { "1", "" },
        { "0", "" },
        { "0.5", "" },
        { "1.01", "Please enter a number between 0 and 1." },
        { "-0.01", "Please enter a number between 0 and 1." },
        { "x", "Please enter a number." },
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed);
        CDiscriminationDialog dialog;
        ShownDialog shown(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Representación de actividad"));
        EXPECT_EQ(Field(dialog, "discrimination")->text(), "0.125");
        TypeInto(Field(dialog, "discrimination"), QString::fromLatin1(typed));
        // Return in the field presses the default button.
        QTest::keyClick(Field(dialog, "discrimination"), Qt::Key_Return);
        if (*message == '\0') {
            EXPECT_TRUE(shown.messages.isEmpty());
            EXPECT_TRUE(shown.Closed());
            // The typed text is converted to float in the test as well, so 0.5 is compared at the
            // precision of the member.
            EXPECT_EQ(dialog.m_discrimination, QString::fromLatin1(typed).toFloat());
        } else {
            EXPECT_EQ(shown.messages, QStringList { QString::fromLatin1(message) });
            EXPECT_FALSE(shown.Closed());
            // A refused text leaves the member at the value the dialog opened with.
            EXPECT_EQ(dialog.m_discrimination, 0.125F);
        }
    }
}

TEST(DiscriminationDialog, HasContinueAndCancelButtons)
{
    CDiscriminationDialog dialog;
    ShownDialog shown(dialog);
    // Being the default is what lets the Return key confirm the dialog in the test above.
    EXPECT_TRUE(Button(dialog, "Continuar")->isDefault());
    TypeInto(Field(dialog, "discrimination"), "0.7");
    Press(Button(dialog, "Cancelar"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_discrimination, 0.125F);
}

TEST(SaturationDialog, ChecksTheNegativeFieldFirstThoughThePositiveOneIsFirstInTabOrder)
{
    CSaturationDialog dialog;
    ShownDialog shown(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Selección de valores de saturacion"));
    EXPECT_EQ(Field(dialog, "positiveSaturation")->text(), "5");
    EXPECT_EQ(Field(dialog, "negativeSaturation")->text(), "-5");
    EXPECT_EQ(test::TabOrder(dialog, Field(dialog, "positiveSaturation"), 4),
        QStringList({ "positiveSaturation", "negativeSaturation", "Aceptar", "Cancelar" }));

    // Both texts are out of range, so the one message that appears shows which field is checked
    // first. It is the negative one, although Tab reaches it second.
    TypeInto(Field(dialog, "positiveSaturation"), "16");
    TypeInto(Field(dialog, "negativeSaturation"), "-16");
    Press(Button(dialog, "Aceptar"));
    EXPECT_EQ(shown.messages, QStringList { "Please enter a number between -15 and 0." });
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, "negativeSaturation"));

    // 0 is the upper end of the negative range and passes, which brings the check to the 16 still
    // in the positive field.
    TypeInto(Field(dialog, "negativeSaturation"), "0");
    Press(Button(dialog, "Aceptar"));
    EXPECT_EQ(shown.messages.last(), "Please enter a number between 0 and 15.");
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, "positiveSaturation"));

    // 0 is also the lower end of the positive range, so a pair of zeros is accepted.
    TypeInto(Field(dialog, "positiveSaturation"), "0");
    Press(Button(dialog, "Aceptar"));
    // The count stays at two, so the last press was accepted without a message.
    EXPECT_EQ(shown.messages.size(), 2);
    EXPECT_TRUE(shown.Closed());
    EXPECT_EQ(dialog.m_negativeSaturation, 0.0F);
    EXPECT_EQ(dialog.m_positiveSaturation, 0.0F);
}

} // namespace
} // namespace nalvor
