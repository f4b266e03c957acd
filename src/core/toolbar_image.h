// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The images of the toolbar's buttons, which the command table names and render draws.
enum class ToolbarImage
{
    None,
    OpenHand,
    Sheet,
    MusicalNote,
    RedFrame,
    Printer,
    QuestionMark,
};

} // namespace nalvor
