// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoded_gif.h"
#include "files/image/gif_animation.h"

#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// Checks that GifAnimation gives back the pixels and delays it was fed, and that it refuses frames
// it cannot hold. MakeFrames builds repeatable random frames for one GifCase; the parameterised
// test adds them in order, decodes Bytes() with DecodedGif and compares the result with the same
// frames. The last test compares Bytes() before and after refused frames.
struct GifCase
{
    int width;
    int height;
    int colours;
    int frames;
};

using Pixels = std::vector<std::uint32_t>;

// Frames of random colours from a palette of the given size; from the second on, only a
// random rectangle changes, and one frame repeats the one before.
std::vector<Pixels> MakeFrames(const GifCase& gif)
{
    // Seeded from the case itself, so every run builds the same frames.
    std::mt19937 random(static_cast<unsigned>(gif.width * 7919 + gif.colours));
    Pixels palette;
    for (int i = 0; i < gif.colours; ++i) {
        // Keeps 24 bits, one byte per colour channel and no alpha.
        palette.push_back(static_cast<std::uint32_t>(random()) & 0xFFFFFFU);
    }
    auto colour = [&] { return palette[random() % palette.size()]; };
    std::vector<Pixels> frames;
    Pixels pixels(static_cast<std::size_t>(gif.width) * gif.height);
    for (std::uint32_t& pixel : pixels) {
        pixel = colour();
    }
    // Every colour of the palette appears.
    for (std::size_t i = 0; i < palette.size() && i < pixels.size(); ++i) {
        pixels[i] = palette[i];
    }
    frames.push_back(pixels);
    for (int f = 1; f < gif.frames; ++f) {
        // Frame 2 is left as a copy of frame 1, so a frame without any change is covered whenever
        // a case has three or more.
        if (f != 2) {
            const int left = static_cast<int>(random() % gif.width);
            const int top = static_cast<int>(random() % gif.height);
            // left is at most width - 1, so the divisor is at least 1 and right stays inside: with
            // width 7 and left 6, right is 6.
            const int right = left + static_cast<int>(random() % (gif.width - left));
            const int bottom = top + static_cast<int>(random() % (gif.height - top));
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    pixels[static_cast<std::size_t>(y) * gif.width + x] = colour();
                }
            }
        }
        // The copy carries all earlier changes, so each frame is a whole picture and not a
        // difference.
        frames.push_back(pixels);
    }
    return frames;
}

class GifAnimationFrames : public testing::TestWithParam<GifCase>
{
};

TEST_P(GifAnimationFrames, DecodeToTheirPixelsExactly)
{
    const GifCase gif = GetParam();
    const std::vector<Pixels> frames = MakeFrames(gif);
    GifAnimation animation(gif.width, gif.height);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // A different delay per frame shows up any mix-up between them.
        ASSERT_TRUE(animation.AddFrame(frames[f], static_cast<int>(f) + 3));
    }
    EXPECT_EQ(animation.FrameCount(), gif.frames);

    std::vector<int> delays;
    const std::vector<QImage> decoded = test::DecodedGif(animation.Bytes(), &delays);
    ASSERT_EQ(decoded.size(), frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        ASSERT_EQ(decoded[f].size(), QSize(gif.width, gif.height));
        // Delays go in as hundredths of a second and come back in milliseconds: frame 2 is added
        // with 5 and must read 50.
        EXPECT_EQ(delays[f], 10 * (static_cast<int>(f) + 3));
        int wrong = 0;
        for (int y = 0; y < gif.height; ++y) {
            for (int x = 0; x < gif.width; ++x) {
                const std::uint32_t want = frames[f][static_cast<std::size_t>(y) * gif.width + x];
                // The mask drops the alpha that QImage adds. Wrong pixels are counted, so a bad
                // frame gives one failure and not thousands.
                wrong += (decoded[f].pixel(x, y) & 0xFFFFFFU) != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Palettes run from a single colour to 256, the most a GIF colour table holds.
INSTANTIATE_TEST_SUITE_P(Sizes, GifAnimationFrames,
    testing::Values(GifCase { 1, 1, 1, 2 }, GifCase { 7, 3, 2, 4 }, GifCase { 31, 17, 5, 5 },
        GifCase { 64, 64, 16, 3 }, GifCase { 300, 200, 200, 4 }, GifCase { 257, 129, 256, 3 }),
    [](const testing::TestParamInfo<GifCase>& info) {
        const GifCase& gif = info.param;
        // Names such as 7x3Colours2 use letters and digits alone, as GoogleTest requires, and must
        // differ between cases.
        return std::to_string(gif.width) + "x" + std::to_string(gif.height) + "Colours"
            + std::to_string(gif.colours);
    });

TEST(GifAnimation, RefusesAFrameOfMoreThan256ColoursOrTheWrongSize)
{
    GifAnimation animation(20, 20);
    Pixels few(400, 0x112233U);
    ASSERT_TRUE(animation.AddFrame(few, 10));
    const std::string before = animation.Bytes();

    Pixels many(400);
    for (std::size_t i = 0; i < many.size(); ++i) {
        // Multiples of 97 do not repeat, so the 400 pixels have 400 colours, well over 256.
        many[i] = static_cast<std::uint32_t>(i * 97);
    }
    EXPECT_FALSE(animation.AddFrame(many, 10));
    // One pixel short of 20 x 20.
    EXPECT_FALSE(animation.AddFrame(Pixels(399, 0U), 10));
    // A refused frame must leave no trace: same count, same bytes, and a file that still decodes
    // to its one frame.
    EXPECT_EQ(animation.FrameCount(), 1);
    EXPECT_EQ(animation.Bytes(), before);
    ASSERT_EQ(test::DecodedGif(before).size(), 1U);
}

} // namespace
} // namespace nalvor
