// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/toolbar_image.h"

#include <QIcon>

class QPalette;

namespace nalvor {

// The images of the six toolbar buttons, 16 x 15 pixels, drawn at twice that resolution; no
// image for None. On a dark palette each is outlined in the palette's text colour, so that its
// dark strokes stay in sight; on a light one it is drawn as it always is.
QIcon ToolbarIcon(ToolbarImage image, const QPalette& palette);

// Whether the palette's window is darker than its text, as a dark desktop theme has it.
bool IsDarkPalette(const QPalette& palette);

} // namespace nalvor
