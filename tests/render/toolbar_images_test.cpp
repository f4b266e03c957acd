// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/toolbar_images.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

constexpr ToolbarImage kImages[] = { ToolbarImage::OpenHand, ToolbarImage::Sheet,
    ToolbarImage::MusicalNote, ToolbarImage::RedFrame, ToolbarImage::Printer,
    ToolbarImage::QuestionMark };

QPalette Dark()
{
    QPalette dark(QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    return dark;
}

// The image's device pixels, one to a pixel of the image.
QImage PixelsOf(const QIcon& icon)
{
    QImage pixels =
        icon.pixmap(QSize(16, 15), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

// The WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green())
        + 0.0722 * linear(colour.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where the image, laid over the bar, stands out from it by 3:1 or more: the rectangle that
// holds every such device pixel.
QRect InSight(const QImage& image, const QColor& bar)
{
    QImage over(image.size(), QImage::Format_ARGB32);
    over.fill(bar);
    {
        QPainter painter(&over);
        painter.drawImage(0, 0, image);
    }
    QRect seen;
    for (int y = 0; y < over.height(); ++y) {
        for (int x = 0; x < over.width(); ++x) {
            if (Contrast(over.pixelColor(x, y), bar) >= 3.0) {
                seen |= QRect(x, y, 1, 1);
            }
        }
    }
    return seen;
}

// The rectangle that holds every pixel the image draws more than half opaque.
QRect Drawn(const QImage& image)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 127) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    return drawn;
}

// Seen whole: what stands out reaches across all but a pixel of the drawing at each side.
bool SeenWhole(const QImage& image, const QColor& bar)
{
    const QRect drawn = Drawn(image).adjusted(1, 1, -1, -1);
    return InSight(image, bar).contains(drawn);
}

TEST(ToolbarImages, EveryImageIsSeenWholeOnADarkBar)
{
    const QPalette dark = Dark();
    ASSERT_TRUE(IsDarkPalette(dark));
    const QColor bar = dark.color(QPalette::Window);
    for (const ToolbarImage image : kImages) {
        SCOPED_TRACE(static_cast<int>(image));
        EXPECT_TRUE(SeenWhole(PixelsOf(ToolbarIcon(image, dark)), bar));
    }
    // Drawn as for a light bar, the note and the question mark all but vanish on it.
    for (const ToolbarImage image : { ToolbarImage::MusicalNote, ToolbarImage::QuestionMark }) {
        SCOPED_TRACE(static_cast<int>(image));
        const QImage plain = PixelsOf(ToolbarIcon(image, QPalette(Qt::white)));
        EXPECT_FALSE(SeenWhole(plain, bar));
        EXPECT_TRUE(SeenWhole(plain, QColor(239, 239, 239)));
    }
}

// On a light bar the images are as they always were; on a dark one the same image lies over
// its outline.
TEST(ToolbarImages, ADarkBarOnlyAddsTheOutline)
{
    const QPalette light(QColor(239, 239, 239));
    ASSERT_FALSE(IsDarkPalette(light));
    ASSERT_FALSE(IsDarkPalette(QPalette(Qt::white)));
    for (const ToolbarImage image : kImages) {
        SCOPED_TRACE(static_cast<int>(image));
        const QImage drawn = PixelsOf(ToolbarIcon(image, light));
        EXPECT_EQ(drawn, PixelsOf(ToolbarIcon(image, QPalette(Qt::white))));
        const QImage outlined = PixelsOf(ToolbarIcon(image, Dark()));
        ASSERT_EQ(outlined.size(), drawn.size());
        int added = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y).alpha() == 255) {
                    EXPECT_EQ(outlined.pixelColor(x, y), drawn.pixelColor(x, y)) << x << ", " << y;
                } else {
                    added += outlined.pixelColor(x, y) != drawn.pixelColor(x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(added, 0);
    }
    EXPECT_TRUE(ToolbarIcon(ToolbarImage::None, Dark()).isNull());
}

} // namespace
} // namespace nalvor
