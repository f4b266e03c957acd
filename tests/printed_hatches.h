// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace nalvor::test {

// The recall display's scale box of shade level 1 to 7, in logical units, without its outline.
inline QRect RecallScaleBoxInside(int level)
{
    const int k = 7 - level;
    return { 575, 94 + 36 * k, 32, 30 };
}

// Checks that a printed shade is drawn as hatch lines in (255, 108, 108) over white, eight
// device units apart, in an image of `scale` device units per logical unit whose logical
// origin lies at `origin`; a flat tint or a black box fails.
inline void ExpectPrintedHatch(const QImage& image, QPoint origin, int scale, int level)
{
    SCOPED_TRACE(testing::Message() << "level " << level);
    const QRect logical = RecallScaleBoxInside(level);
    const QRect box(origin + logical.topLeft() * scale, logical.size() * scale);
    ASSERT_TRUE(image.rect().contains(box));
    int white = 0;
    int dark = 0;
    int lines = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::min({ pixel.red(), pixel.green(), pixel.blue() }) >= 240) {
                ++white;
            } else if (pixel.red() < 160) {
                ++dark;
            } else {
                ++lines;
            }
        }
    }
    const double area = box.width() * box.height();
    EXPECT_EQ(dark, 0);
    EXPECT_GT(white / area, 0.3);
    EXPECT_GT(lines / area, 0.05);

    // Along a row between the horizontal lines of a cross, each hatch starts a line every
    // eight device units.
    const auto isLine = [&image](int x, int y) { return image.pixelColor(x, y).green() < 240; };
    int y = box.top();
    int fewest = box.width() + 1;
    for (int row = box.top(); row <= box.bottom(); ++row) {
        int count = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            count += isLine(x, row) ? 1 : 0;
        }
        if (count < fewest) {
            fewest = count;
            y = row;
        }
    }
    std::vector<int> starts;
    bool inLine = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        const bool line = isLine(x, y);
        if (line && !inLine) {
            starts.push_back(x);
        }
        inLine = line;
    }
    ASSERT_GE(starts.size(), 3U);
    for (std::size_t i = 1; i + 1 < starts.size(); ++i) {
        EXPECT_NEAR(starts[i + 1] - starts[i], 8, 1) << "line " << i;
    }
}

} // namespace nalvor::test
