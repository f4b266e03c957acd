// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/gif_encoder.h"

#include <cstdint>
#include <vector>

namespace nalvor {

using emscripten::val;

namespace {

// Packs a canvas's RGBA bytes into 0xRRGGBB pixels for the animation, dropping alpha, and lends
// the finished file to JavaScript as a view of memory.
constexpr std::size_t kRgbaBytes = 4;

} // namespace

GifEncoder::GifEncoder(int width, int height)
    : m_animation(width, height)
{
}

bool GifEncoder::AddRgba(const std::string& rgba, int delayCentiseconds)
{
    if (rgba.size() % kRgbaBytes != 0) {
        return false;
    }
    std::vector<std::uint32_t> pixels(rgba.size() / kRgbaBytes);
    for (std::size_t p = 0; p < pixels.size(); ++p) {
        const auto channel = [&](std::size_t c) {
            // Where char is signed, a byte of 0xFF would widen to 0xFFFFFFFF and spill over the
            // other channels; unsigned char keeps it at 255.
            return static_cast<std::uint32_t>(static_cast<unsigned char>(rgba[p * kRgbaBytes + c]));
        };
        pixels[p] = channel(0) << 16 | channel(1) << 8 | channel(2);
    }
    return m_animation.AddFrame(pixels, delayCentiseconds);
}

val GifEncoder::Bytes()
{
    // The view owns nothing, so the bytes stay in a member; a local string would be gone before
    // the caller copies them. The next call replaces them.
    m_bytes = m_animation.Bytes();
    return val(emscripten::typed_memory_view(
        m_bytes.size(), reinterpret_cast<const unsigned char*>(m_bytes.data())));
}

} // namespace nalvor
