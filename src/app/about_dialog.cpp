// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_dialog.h"

#include "app/application_icon.h"
#include "commands/shell/shell_texts.h"
#include "dialogs/dialog_units.h"
#include "render/qt_string.h"

#include <QLabel>
#include <QPushButton>

namespace nalvor {

namespace {

// Builds the About box without a layout: the icon, the text and the default button are placed in
// dialog units, which the metrics of the dialog's own font turn into pixels.
constexpr int kIconPixels = 32;

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(ToQString(kAboutCaption));
    setFont(DialogFont());
    // Taken after setFont, since every rectangle below scales with these metrics.
    const QFontMetrics metrics(font());
    const auto units = [&metrics](int x, int y, int width, int height) {
        return DialogUnitsToPixels(metrics, x, y, width, height);
    };

    const QRect frame = units(34, 22, 294, 67);
    setFixedSize(frame.size());
    // The frame's corner is an offset within the parent, not a place on the screen.
    if (parent != nullptr) {
        move(parent->mapToGlobal(frame.topLeft()));
    }

    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(kIconPixels, kIconPixels));
    // Only the corner is scaled; the icon itself stays 32 by 32 pixels, so the zero sizes go
    // unused.
    const QRect iconPlace = units(5, 5, 0, 0);
    icon->setGeometry(iconPlace.x(), iconPlace.y(), kIconPixels, kIconPixels);

    auto* text = new QLabel(ToQString(kAboutVersion), this);
    text->setGeometry(units(33, 20, 210, 8));
    WidenToText(*text);

    auto* ok = new QPushButton(ToQString(kAboutOk), this);
    ok->setGeometry(units(243, 39, 44, 23));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace nalvor
