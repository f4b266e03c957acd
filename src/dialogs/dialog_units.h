// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QRect>

class QWidget;

namespace nalvor {

// Dialog units: a quarter of the dialog font's average character width across, an eighth of
// its height down, so that layouts keep their proportions whatever the font.
int DialogUnitsX(const QFontMetrics& metrics, int units);
int DialogUnitsY(const QFontMetrics& metrics, int units);
QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int width, int height);

// The font the dialogs use: Liberation Sans, which the package brings, at 8 points.
QFont DialogFont();

// Places laid out in dialog units were measured for another face, in which some texts ran
// narrower: a control whose text needs more room grows to the right, as far as its window
// allows, rather than cutting its text.
void WidenToText(QWidget& control);

} // namespace nalvor
