// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QRect>

namespace nalvor {

// Dialog units: a quarter of the dialog font's average character width across, an eighth of
// its height down, so that layouts keep their proportions whatever the font.
int DialogUnitsX(const QFontMetrics& metrics, int units);
int DialogUnitsY(const QFontMetrics& metrics, int units);
QRect DialogUnitsToPixels(const QFontMetrics& metrics, int x, int y, int width, int height);

// The font the dialogs use: the system's sans serif at 8 points.
QFont DialogFont();

} // namespace nalvor
