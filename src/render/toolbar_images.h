// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/toolbar_image.h"

#include <QIcon>

namespace nalvor {

// The images of the six toolbar buttons, 16 x 15 pixels, drawn at twice that resolution; no
// image for None.
QIcon ToolbarIcon(ToolbarImage image);

} // namespace nalvor
