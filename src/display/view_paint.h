// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class DrawSurface;
class ViewCursor;

// A rectangle in device pixels, right and bottom edges excluded.
struct DeviceRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const DeviceRect&) const = default;
};

// The part of a client area of this size that holds the training counters.
DeviceRect CounterRegion(int clientWidth, int clientHeight);

// Computes what the selected display needs, when recomputeOnPaint asks for it.
void BringDisplayUpToDate(Simulator& sim, ViewCursor& cursor);

// Draws the display that displayMode selects; nothing for a mode without a display.
void DrawSelectedDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor);

// Both of the above, in this order: everything of a paint but the error report.
void PaintDisplay(Simulator& sim, DrawSurface& surface, ViewCursor& cursor);

} // namespace nalvor
