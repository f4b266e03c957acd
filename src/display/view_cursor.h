// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

// The system cursors that a paint shows while it computes and when it has finished.
class ViewCursor
{
public:
    virtual ~ViewCursor() = default;
    virtual void ShowWaitCursor() = 0;
    virtual void ShowArrowCursor() = 0;
};

} // namespace nalvor
