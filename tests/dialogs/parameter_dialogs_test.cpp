// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_test_support.h"
#include "dialogs/dialog_units.h"
#include "dialogs/pretrained_map_dialog.h"
#include "dialogs/random_weights_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::Button;
using test::Field;
using test::Press;
using test::ShownDialog;
using test::TypeInto;

// Works the random weights and pretrained map dialogs as a user would, by typing into named fields
// and pressing buttons. ShownDialog shows the dialog and gathers its refusals, so a test can
// compare the messages, the focused field and the members left behind. Members set before showing
// appear as text, and ACEPTAR takes the text back into them one field after another until one is
// refused. This list is the Tab order, which differs from the order of checking.
constexpr const char* kRandomFields[] = { "upperLimit", "lowerLimit", "neuronsX", "neuronsY",
    "learningRate", "radius", "epsilonIterations", "deltaIterations", "totalIterations",
    "refreshEvery" };

TEST(RandomWeightsDialog, OpensWithItsDefaultsAndLayout)
{
    CRandomWeightsDialog dialog;
    ShownDialog shown(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("APRENDIZAJE CON PESOS ALEATORIOS"));
    const QFontMetrics metrics(DialogFont());
    // Sizes are worked out from the metrics of the dialog's own font, so the check does not depend
    // on which font is installed.
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(metrics, 0, 0, 331, 194).size());
    EXPECT_EQ(Field(dialog, "neuronsX")->geometry(), DialogUnitsToPixels(metrics, 292, 25, 14, 12));

    const std::pair<const char*, const char*> shownValues[] = { { "radius", "10" },
        { "totalIterations", "220" }, { "learningRate", "0.4" }, { "deltaIterations", "200" },
        { "epsilonIterations", "200" }, { "lowerLimit", "-0.05" }, { "upperLimit", "0.05" },
        { "neuronsX", "10" }, { "neuronsY", "10" }, { "refreshEvery", "10" } };
    for (const auto& [name, text] : shownValues) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Field(dialog, name)->text(), QString::fromLatin1(text));
    }

    QStringList expectedTabOrder;
    for (const char* name : kRandomFields) {
        expectedTabOrder << QString::fromLatin1(name);
    }
    expectedTabOrder << "ACEPTAR"
                     << "CANCELAR";
    // Twelve stops are the ten fields and the two buttons; TabOrder reports a button by its text
    // and other controls by their object names.
    EXPECT_EQ(test::TabOrder(dialog, Field(dialog, "upperLimit"), 12), expectedTabOrder);
    EXPECT_TRUE(Button(dialog, "ACEPTAR")->isDefault());

    QStringList groups;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        groups << box->title();
    }
    // The whole list is compared, so the order in which the group boxes are found counts as well
    // as their titles.
    EXPECT_EQ(groups,
        QStringList({ "Pesos aleatorios", QString::fromUtf8("Parámetros de entrenamiento"),
            "Iteraciones" }));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains(QString::fromUtf8("Neuronas en la dirección X")));
    EXPECT_TRUE(
        labels.contains(QString::fromUtf8("Número de iteraciones hasta finalizar entrenamiento")));
}

TEST(RandomWeightsDialog, ConfirmedUnchangedKeepsTheSinglePrecisionDefaults)
{
    CRandomWeightsDialog dialog;
    ShownDialog shown(dialog);
    Press(Button(dialog, "ACEPTAR"));
    EXPECT_TRUE(shown.messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The text "0.4" has to parse to exactly the float 0.4F. A member kept as the double 0.4 would
    // fail, because the two differ once the float is widened.
    EXPECT_EQ(dialog.m_learningRate, 0.4F);
    EXPECT_EQ(dialog.m_lowerLimit, -0.05F);
    EXPECT_EQ(dialog.m_totalIterations, 220.0F);
    EXPECT_EQ(dialog.m_neuronsX, 10);
    EXPECT_EQ(dialog.m_refreshEvery, 10);
}

// One row of the refusal test: the texts to type, in order, then the single message expected and
// the field that must end up with the focus.
struct RefusalCase
{
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
    const char* focused;
};

TEST(RandomWeightsDialog, RefusesTheFirstBadFieldInDeclarationOrder)
{
    // Two rows hold two bad fields each, and only one message may appear. Learning rate 1.5 and
    // radius 25 are both out of range, yet the radius is reported. Text that is no number, or no
    // text at all, gets the message about the kind of value, not the one about the range.
    const RefusalCase cases[] = {
        // The learning rate comes first in tab order, the radius first in declaration order.
        { { { "learningRate", "1.5" }, { "radius", "25" } },
            "Please enter a number between 1 and 20.", "radius" },
        { { { "neuronsX", "abc" } }, "Please enter an integer.", "neuronsX" },
        { { { "neuronsY", "21" } }, "Please enter an integer between 1 and 20.", "neuronsY" },
        { { { "upperLimit", "" } }, "Please enter a number.", "upperLimit" },
        { { { "lowerLimit", "-1" }, { "refreshEvery", "0" } },
            "Please enter a number between -0.99 and 0.", "lowerLimit" },
        { { { "refreshEvery", "1001" } }, "Please enter an integer between 1 and 1000.",
            "refreshEvery" },
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.message);
        // A new dialog for each row keeps the bad text of one case from being refused in the next.
        CRandomWeightsDialog dialog;
        ShownDialog shown(dialog);
        for (const auto& [name, text] : c.typed) {
            TypeInto(Field(dialog, name), QString::fromLatin1(text));
        }
        Press(Button(dialog, "ACEPTAR"));
        EXPECT_EQ(shown.messages, QStringList { QString::fromLatin1(c.message) });
        EXPECT_FALSE(shown.Closed());
        EXPECT_EQ(dialog.focusWidget(), Field(dialog, c.focused));
        // The whole text is selected so that typing replaces it. For the emptied upperLimit both
        // sides are empty.
        EXPECT_EQ(Field(dialog, c.focused)->selectedText(), Field(dialog, c.focused)->text());
    }
}

TEST(RandomWeightsDialog, AcceptsBoundsTypedExactlyAndKeepsFractionalTotals)
{
    CRandomWeightsDialog dialog;
    ShownDialog shown(dialog);
    TypeInto(Field(dialog, "learningRate"), "0.01");
    // The nearest float to -0.99 is about -0.9900000095, just below the limit. Comparing it with a
    // double -0.99 would refuse a value the message calls valid.
    TypeInto(Field(dialog, "lowerLimit"), "-0.99");
    TypeInto(Field(dialog, "upperLimit"), "0.99");
    // The total is a float member, so 220.7 must come back with its fraction and not as 220.
    TypeInto(Field(dialog, "totalIterations"), "220.7");
    TypeInto(Field(dialog, "neuronsX"), "20");
    Press(Button(dialog, "ACEPTAR"));
    EXPECT_TRUE(shown.messages.isEmpty());
    EXPECT_TRUE(shown.Closed());
    EXPECT_EQ(dialog.m_learningRate, 0.01F);
    EXPECT_EQ(dialog.m_lowerLimit, -0.99F);
    EXPECT_EQ(dialog.m_upperLimit, 0.99F);
    EXPECT_EQ(dialog.m_totalIterations, 220.7F);
    EXPECT_EQ(dialog.m_neuronsX, 20);
}

TEST(RandomWeightsDialog, KeepsTheFieldsBeforeARefusalAndCancelDiscardsNothingElse)
{
    CRandomWeightsDialog dialog;
    ShownDialog shown(dialog);
    // The radius is checked before the learning rate and the upper limit after it. The refused 2
    // in the middle therefore splits the fields into those already stored and those not reached.
    TypeInto(Field(dialog, "radius"), "7");
    TypeInto(Field(dialog, "learningRate"), "2");
    TypeInto(Field(dialog, "upperLimit"), "0.5");
    Press(Button(dialog, "ACEPTAR"));
    ASSERT_EQ(shown.messages.size(), 1);
    EXPECT_EQ(dialog.m_radius, 7.0F) << "fields before the refused one take their new values";
    EXPECT_EQ(dialog.m_upperLimit, 0.05F) << "fields after it keep their old values";

    // The learning rate still reads 2 here, so a cancel that checked the fields would add a second
    // message.
    Press(Button(dialog, "CANCELAR"));
    EXPECT_TRUE(shown.Closed());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(shown.messages.size(), 1) << "cancelling checks nothing";
}

TEST(PretrainedMapDialog, ShowsTheFilledValuesInItsOwnTabOrder)
{
    CPretrainedMapDialog dialog;
    // The members have to be set before ShownDialog is built, because the fields are filled from
    // them by the time the dialog is on screen.
    dialog.m_deltaIterations = 150.0F;
    dialog.m_totalIterations = 170.0F;
    dialog.m_epsilonIterations = 140.0F;
    dialog.m_learningRate = 0.123456789F;
    dialog.m_radius = 2.5F;
    ShownDialog shown(dialog);
    EXPECT_EQ(dialog.windowTitle(), "MAPA PREENTRENADO");
    // Six significant digits are shown, so 0.123456789 is rounded to 0.123457.
    EXPECT_EQ(Field(dialog, "learningRate")->text(), "0.123457");
    EXPECT_EQ(Field(dialog, "radius")->text(), "2.5");
    EXPECT_EQ(Field(dialog, "refreshEvery")->text(), "10");
    // The eight stops are six fields and two buttons, in the same order as the tail of
    // kRandomFields.
    EXPECT_EQ(test::TabOrder(dialog, Field(dialog, "learningRate"), 8),
        QStringList({ "learningRate", "radius", "epsilonIterations", "deltaIterations",
            "totalIterations", "refreshEvery", "ACEPTAR", "CANCELAR" }));
    EXPECT_TRUE(dialog.findChildren<QGroupBox*>().isEmpty());
}

TEST(PretrainedMapDialog, RefusesTheCountsOfAFinishedRunUntilValidOnesAreEntered)
{
    CPretrainedMapDialog dialog;
    // Zero lies outside the range of 1 to 1000, but filling the fields checks nothing, so both
    // zeros are shown and refused only on ACEPTAR.
    dialog.m_deltaIterations = 0.0F;
    dialog.m_totalIterations = 20.0F;
    dialog.m_epsilonIterations = 0.0F;
    dialog.m_learningRate = 0.01F;
    dialog.m_radius = 1.0F;
    ShownDialog shown(dialog);
    EXPECT_EQ(Field(dialog, "deltaIterations")->text(), "0");
    EXPECT_EQ(Field(dialog, "totalIterations")->text(), "20");
    EXPECT_EQ(Field(dialog, "epsilonIterations")->text(), "0");

    Press(Button(dialog, "ACEPTAR"));
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, "deltaIterations"));
    TypeInto(Field(dialog, "deltaIterations"), "100");
    Press(Button(dialog, "ACEPTAR"));
    // The second press gets past the corrected deltaIterations and stops at the next bad field,
    // epsilonIterations.
    EXPECT_EQ(dialog.focusWidget(), Field(dialog, "epsilonIterations"));
    EXPECT_FALSE(shown.Closed());
    TypeInto(Field(dialog, "epsilonIterations"), "90");
    Press(Button(dialog, "ACEPTAR"));

    const QString rangeMessage = "Please enter a number between 1 and 1000.";
    // Both refusals use the same words, so only the focus checks above tell which field caused
    // each.
    EXPECT_EQ(shown.messages, QStringList({ rangeMessage, rangeMessage }));
    EXPECT_TRUE(shown.Closed());
    EXPECT_EQ(dialog.m_deltaIterations, 100.0F);
    EXPECT_EQ(dialog.m_epsilonIterations, 90.0F);
    EXPECT_EQ(dialog.m_totalIterations, 20.0F);
    EXPECT_EQ(dialog.m_learningRate, 0.01F);
}

} // namespace
} // namespace nalvor
