// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/display_animation.h"

#include "files/image/gif_animation.h"
#include "render/display_image.h"

#include <QImage>
#include <vector>

namespace nalvor {

// Paints the selected display into an image and hands its pixels, row by row from the top, to the
// animation as one frame.
bool AddDisplayFrame(GifAnimation& animation, Simulator& sim, QSize size, int delayCentiseconds)
{
    const QImage image = DisplayImage(sim, size, false);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Format_RGB32 keeps 0xFF in the top byte; the mask drops it, so 0xFF102030 becomes
            // 0x102030.
            pixels.push_back(line[x] & 0xFFFFFFU);
        }
    }
    return animation.AddFrame(pixels, delayCentiseconds);
}

} // namespace nalvor
