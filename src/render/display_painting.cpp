// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/display_painting.h"

#include "display/draw_surface.h"
#include "display/view_paint.h"
#include "render/painter_surface.h"

#include <QPainter>

namespace nalvor {

// Whitens the area to be painted in device coordinates, then maps the logical space onto device
// and draws the display through a PainterSurface.
void PaintDisplayOn(QPainter& painter, const QRect& device, Simulator& sim, ViewCursor& cursor,
    const QRect& visibleArea, LaidOutTexts* layouts, LabelFit labels)
{
    painter.save();
    if (!visibleArea.isNull()) {
        painter.setClipRect(visibleArea, Qt::IntersectClip);
    }
    painter.fillRect(visibleArea.isNull() ? device : device & visibleArea, Qt::white);
    painter.setWindow(0, 0, kLogicalWidth, kLogicalHeight);
    painter.setViewport(device);
    {
        // The surface copies the painter's window and viewport when constructed, so both are set
        // first; its destructor restores the painter, so this block closes before the outer
        // restore.
        PainterSurface surface(painter, visibleArea, layouts);
        if (labels == LabelFit::Narrowed) {
            surface.NarrowLabels();
        }
        PaintDisplay(sim, surface, cursor);
    }
    painter.restore();
}

} // namespace nalvor
