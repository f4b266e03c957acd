// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nalvor {

// The most colours one frame of an animation may hold.
inline constexpr int kMostFrameColours = 256;

// An animated GIF that loops for ever, built a frame at a time, in which every pixel keeps its
// colour exactly: each frame carries a table of its own colours, in the order they first appear,
// and after the first one holds only the rectangle that differs from the frame before, over it.
// The same frames give the same bytes.
class GifAnimation
{
public:
    GifAnimation(int width, int height);

    // The pixels row by row as 0xRRGGBB, shown for the delay in hundredths of a second; false,
    // adding nothing, when they are not width x height or hold more than 256 colours.
    [[nodiscard]] bool AddFrame(std::span<const std::uint32_t> pixels, int delayCentiseconds);

    int FrameCount() const { return m_frames; }
    // The whole file with the frames added so far.
    std::string Bytes() const;

private:
    int m_width;
    int m_height;
    int m_frames = 0;
    std::string m_body;
    std::vector<std::uint32_t> m_shown;
};

} // namespace nalvor
