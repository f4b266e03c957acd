// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QPainter;

namespace nalvor {

struct Simulator;
class LaidOutTexts;
class ViewCursor;

// How the labels of patterns in their squares are drawn: whole, as every display of the window
// draws them, or narrowed to their room, as the report's pages keep them apart.
enum class LabelFit
{
    Whole,
    Narrowed,
};

// Everything of a paint but the error report: white, then the display that the state selects,
// with the logical 640 x 480 space stretched over device, a rectangle of the painter's device.
// The painter draws straight onto its device (an image, a page, a file), never through a
// widget's place in its window or a screen's scale. Only visibleArea is painted, everything
// when it is null; layouts keeps the texts' layouts for later paints.
void PaintDisplayOn(QPainter& painter, const QRect& device, Simulator& sim, ViewCursor& cursor,
    const QRect& visibleArea = QRect(), LaidOutTexts* layouts = nullptr,
    LabelFit labels = LabelFit::Whole);

} // namespace nalvor
