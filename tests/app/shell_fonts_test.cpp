// SPDX-License-Identifier: GPL-3.0-or-later
// With only the fonts that the Debian package depends on, as on a minimal system, every text
// of every dialog fits its control, and the menus and the status bar are not monospaced.
#include "app/about_dialog.h"
#include "dialogs/discrimination_dialog.h"
#include "dialogs/pretrained_map_dialog.h"
#include "dialogs/random_weights_dialog.h"
#include "dialogs/recall_format_dialog.h"
#include "dialogs/saturation_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Before main makes the application: fontconfig reads its file when Qt first asks for a font.
const bool kPackageFontsOnly = ::setenv("FONTCONFIG_FILE", NALVOR_PACKAGE_FONTS_CONF, 1) == 0;

std::string Text(const QString& text) { return text.toStdString(); }

void ExpectLabelFits(const QLabel& label)
{
    SCOPED_TRACE(Text(label.text()));
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), label.contentsRect().width());
    }
    EXPECT_LE(static_cast<int>(lines.size()) * metrics.height(), label.contentsRect().height());
}

// The room a button's style leaves for its text, from the button's public state.
QRect TextRoom(const QAbstractButton& button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(contents, &option, &button);
}

// A push button, a radio button or a check box.
void ExpectButtonFits(const QAbstractButton& button)
{
    SCOPED_TRACE(Text(button.text()));
    const QFontMetrics metrics(button.font());
    if (qobject_cast<const QPushButton*>(&button) != nullptr) {
        EXPECT_LE(metrics.horizontalAdvance(button.text()),
            TextRoom(button, QStyle::SE_PushButtonContents).width());
    } else {
        const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(&button) != nullptr
            ? QStyle::SE_RadioButtonContents
            : QStyle::SE_CheckBoxContents;
        const QRect room = TextRoom(button, contents);
        EXPECT_LE(room.left() + metrics.horizontalAdvance(button.text()), button.width());
    }
    EXPECT_LE(metrics.height(), button.height());
}

void ExpectGroupTitleFits(const QGroupBox& box)
{
    SCOPED_TRACE(Text(box.title()));
    // What QGroupBox hands its style, from its public state.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.title()), title.width());
    EXPECT_LE(title.right(), box.rect().right());
}

// A text that grows to fit must not run over another control or out of its window.
void ExpectControlsApartAndInside(const QDialog& dialog)
{
    QList<const QWidget*> controls;
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const QGroupBox*>(child) == nullptr) {
            controls << child;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect place = controls[i]->geometry();
        EXPECT_TRUE(dialog.rect().contains(place)) << Text(controls[i]->objectName());
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(place.intersects(controls[j]->geometry()))
                << controls[i]->metaObject()->className() << " " << i << " and "
                << controls[j]->metaObject()->className() << " " << j;
        }
    }
}

struct DialogCase
{
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

template <typename Dialog> DialogCase Case(const char* name)
{
    return { name, [] { return std::make_unique<Dialog>(); } };
}

class DialogFonts : public testing::TestWithParam<DialogCase>
{
};

TEST_P(DialogFonts, EveryTextFitsItsControl)
{
    ASSERT_TRUE(kPackageFontsOnly);
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The face the dialogs ask for is the one they get, not a stand-in of other widths.
    EXPECT_EQ(Text(QFontInfo(dialog->font()).family()), "Liberation Sans");
    int texts = 0;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            ExpectLabelFits(*label);
            ++texts;
        }
    }
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        ExpectButtonFits(*button);
        ++texts;
    }
    for (const QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        ExpectGroupTitleFits(*box);
        ++texts;
    }
    EXPECT_GT(texts, 0) << "the dialog shows no text to measure";
    ExpectControlsApartAndInside(*dialog);
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogFonts,
    testing::Values(Case<CRandomWeightsDialog>("RandomWeights"),
        Case<CPretrainedMapDialog>("PretrainedMap"), Case<CRecallFormatDialog>("RecallFormat"),
        Case<CDiscriminationDialog>("Discrimination"), Case<CSaturationDialog>("Saturation"),
        Case<CAboutDialog>("About")),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST(DefaultFace, MenusAndStatusBarAreNotMonospaced)
{
    ASSERT_TRUE(kPackageFontsOnly);
    for (const char* widget : { "QMenuBar", "QMenu", "QStatusBar" }) {
        SCOPED_TRACE(widget);
        const QFontInfo face(QApplication::font(widget));
        EXPECT_FALSE(face.fixedPitch()) << Text(face.family());
    }
}

} // namespace
} // namespace nalvor
