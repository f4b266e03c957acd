// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/image/gif_animation.h"

#include <emscripten/val.h>
#include <string>

namespace nalvor {

// nalvor-cli animate's encoder on the pixels a canvas gives, for the page's thread or one of
// its workers: the same frames and delays give the same bytes wherever they are encoded.
class GifEncoder
{
public:
    GifEncoder(int width, int height);

    // The next frame's pixels, RGBA row by row, shown for the delay in hundredths of a second;
    // false when they do not fit the animation or hold more colours than a GIF frame may.
    bool AddRgba(const std::string& rgba, int delayCentiseconds);
    int FrameCount() const { return m_animation.FrameCount(); }
    // The GIF file, as a view of bytes that the caller copies at once.
    emscripten::val Bytes();

private:
    GifAnimation m_animation;
    std::string m_bytes;
};

} // namespace nalvor
