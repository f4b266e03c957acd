// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/view_cursor.h"

namespace nalvor {

// The page shows no system cursor while a display computes.
class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

} // namespace nalvor
