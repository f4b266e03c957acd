// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace nalvor {

enum class ToolbarImage
{
    OpenHand,
    Sheet,
    MusicalNote,
    RedFrame,
    Printer,
    QuestionMark,
};

// The images of the six toolbar buttons, 16 x 15 pixels, drawn at twice that resolution.
QIcon ToolbarIcon(ToolbarImage image);

} // namespace nalvor
