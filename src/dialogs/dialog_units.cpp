// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dialog_units.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

namespace nalvor {

namespace {

int AverageCharWidth(const QFontMetrics& metrics)
{
    // The average over the Latin letters, rounded up, as dialog templates measure it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int total = metrics.horizontalAdvance(letters);
    return (total / 26 + 1) / 2;
}

} // namespace

int DialogUnitsX(const QFontMetrics& metrics, int units)
{
    return units * AverageCharWidth(metrics) / 4;
}

int DialogUnitsY(const QFontMetrics& metrics, int units) { return units * metrics.height() / 8; }

QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int width, int height)
{
    return { DialogUnitsX(metrics, x), DialogUnitsY(metrics, y), DialogUnitsX(metrics, width),
        DialogUnitsY(metrics, height) };
}

QFont DialogFont()
{
    // A face the package brings, so that the dialogs' texts take the same widths everywhere:
    // "Sans Serif" is whatever the system makes of it, a monospaced face on some.
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void WidenToText(QWidget& control)
{
    const int needed = control.sizeHint().width();
    if (needed <= control.width()) {
        return;
    }
    const QWidget* window = control.parentWidget();
    const int room = window != nullptr ? window->width() - control.x() : needed;
    control.resize(std::max(control.width(), std::min(needed, room)), control.height());
}

} // namespace nalvor
