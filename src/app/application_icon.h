// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace nalvor {

// The icon of the window and of the About box, from the same SVG file that the desktop shows.
QIcon ApplicationIcon();

} // namespace nalvor
