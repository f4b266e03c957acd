// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/painter_surface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Paints on a white image of this size with the logical space mapped onto all of it.
QImage Paint(QSize size, const std::function<void(PainterSurface&, QPainter&)>& draw,
    LaidOutTexts* layouts = nullptr)
{
    // RGB32 stores no transparency, so pixels read back opaque and can be compared directly with
    // plain colours such as white or black.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Width and height are mapped independently, so an image of another shape stretches the axes
    // differently. At 1280x480 a logical unit is two device pixels wide but one high.
    painter.setWindow(0, 0, kLogicalWidth, kLogicalHeight);
    painter.setViewport(image.rect());
    PainterSurface surface(painter, QRect(), layouts);
    draw(surface, painter);
    return image;
}

// Only exact matches count, so the blended pixels at a glyph's smoothed edge are neither ink nor
// background. The area must lie within the image. Its right and bottom are inclusive, as QRect
// defines them, and an empty area gives 0.
int CountPixels(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(PainterSurface, FontFaceIsArialOrItsSubstitute)
{
    // With neither family installed the face can't be one of the two names, so the test is skipped
    // rather than failed. One of them is enough to go on.
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial"))
        && !QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        GTEST_SKIP() << "neither Arial nor Liberation Sans (fonts-liberation) is installed";
    }
    const QString face = PainterSurface::FontFace();
    EXPECT_TRUE(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontDatabase::hasFamily(face));
}

TEST(PainterSurface, FontCellFollowsTheVerticalScaleOnly)
{
    struct Case
    {
        QSize size;
        double cellPixels;
    };
    // The cell is 20 logical units high, so its device height is 20 * height / 480: 40 at 960 and
    // 10 at 240. Doubling the width alone leaves it at 20.
    const Case cases[] = {
        { QSize(640, 480), 20.0 },
        { QSize(1280, 480), 20.0 },
        { QSize(640, 960), 40.0 },
        { QSize(320, 240), 10.0 },
    };
    int unstretchedPixelSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        QFont font;
        // The font is copied out of the callback because the painter exists only while Paint runs.
        Paint(c.size, [&](PainterSurface& surface, QPainter& painter) {
            surface.SelectFont(20);
            font = painter.font();
        });
        const QFontMetricsF metrics(font);
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.cellPixels, 1.0);
        EXPECT_EQ(font.family(), PainterSurface::FontFace());
        EXPECT_EQ(font.stretch(), QFont::AnyStretch);
        // The two cases 480 high differ only in width and must get the same pixel size. The first
        // one sets the reference, 0 meaning that none is set yet.
        if (c.size.height() == 480) {
            unstretchedPixelSize =
                unstretchedPixelSize == 0 ? font.pixelSize() : unstretchedPixelSize;
            EXPECT_EQ(font.pixelSize(), unstretchedPixelSize);
        }
    }
}

TEST(PainterSurface, RectangleHasAOnePixelBlackOutlineAroundTheBrush)
{
    for (const int scale : { 1, 2 }) {
        SCOPED_TRACE(scale);
        const QImage image =
            Paint(QSize(640 * scale, 480 * scale), [](PainterSurface& s, QPainter&) {
                // The corners are given bottom right first, and the checks below expect the same
                // rectangle as from (10, 10) to (20, 20).
                s.SelectBrush(Brush::Solid({ 255, 0, 0 }));
                s.DrawRectangle(20, 20, 10, 10);
            });
        // At scale 2 the edges are a = 20 and b = 40. The outline is expected at 20 and 39, the
        // brush already at 21 and 38, and white at 19 and 40, so the outline stays one device
        // pixel thick and the far edge is exclusive.
        const int a = 10 * scale;
        const int b = 20 * scale;
        EXPECT_EQ(image.pixelColor(a, a + 3), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(b - 1, a + 3), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(a + 3, b - 1), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(a + 1, a + 1), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(b - 2, b - 2), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(b, a + 3), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(a - 1, a + 3), QColor(Qt::white));
    }
}

TEST(PainterSurface, HollowKeepsWhatIsBelowAndHatchesShowWhiteGaps)
{
    const QImage image = Paint(QSize(640, 480), [](PainterSurface& s, QPainter&) {
        s.SelectBrush(Brush::Solid({ 0, 0, 0 }));
        s.DrawRectangle(0, 0, 100, 100);
        s.SelectBrush(Brush::Hollow());
        s.DrawRectangle(10, 10, 90, 90);
        s.SelectBrush(Brush::Hatched({ 0, 0, 255 }, HatchStyle::Cross));
        s.DrawRectangle(200, 0, 300, 100);
    });
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
    // Two pixels in from the edges, so the black outline stays out of the counts. The area holds
    // 96 * 96 = 9216 pixels.
    const QRect inside(202, 2, 96, 96);
    EXPECT_GT(CountPixels(image, inside, QColor(0, 0, 255)), 500);
    EXPECT_GT(CountPixels(image, inside, QColor(Qt::white)), 5000);
}

TEST(PainterSurface, TextStandsOnWhiteInItsColourFromItsTopLeftCorner)
{
    const QImage image = Paint(QSize(640, 480), [](PainterSurface& s, QPainter&) {
        // Black goes underneath so that white found near the text can only come from the text's
        // own background.
        s.SelectBrush(Brush::Solid({ 0, 0, 0 }));
        s.DrawRectangle(0, 0, 200, 100);
        s.SelectFont(20);
        s.SetTextColour({ 255, 0, 0 });
        s.DrawText(20, 40, "MMMM");
    });
    // The cell of the text, 20 high from y = 40, is white where no glyph is.
    const QRect cell(20, 40, 60, 20);
    EXPECT_GT(CountPixels(image, cell, QColor(Qt::white)), 100);
    EXPECT_GT(CountPixels(image, cell, QColor(255, 0, 0)), 50);
    // The strips above and below the cell, y 30 to 37 and 62 to 69, must still be black, which
    // shows that the white background ends with the cell.
    EXPECT_EQ(CountPixels(image, QRect(20, 30, 60, 8), QColor(Qt::white)), 0);
    EXPECT_EQ(CountPixels(image, QRect(20, 62, 60, 8), QColor(Qt::white)), 0);
}

TEST(PainterSurface, TextWidthIsWhereTheTextEndsInTheLogicalSpace)
{
    struct Case
    {
        QSize size;
        double widthAgainst640x480;
    };
    // The font follows the vertical scale while widths are measured in horizontal units, so the
    // factor is the vertical scale over the horizontal one. For 1600x1058 that is about 2.204 /
    // 2.5 = 0.88.
    const Case cases[] = {
        { QSize(640, 480), 1.0 },
        { QSize(1280, 480), 0.5 },
        { QSize(640, 960), 2.0 },
        { QSize(1600, 1058), 1058.0 / 480 * 640 / 1600 },
    };
    int unscaled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        int width = 0;
        const QImage image = Paint(c.size, [&width](PainterSurface& s, QPainter&) {
            s.SelectFont(20);
            width = s.TextWidth("MAXIMAS ACTIVIDADES: FICHERO");
            s.DrawText(10, 10, "MAXIMAS ACTIVIDADES: FICHERO");
        });
        // The 640x480 case must come first, as its width is the base for the others.
        unscaled = unscaled == 0 ? width : unscaled;
        // Fonts come in whole pixels, so widths follow the scale to within a few percent.
        const double expected = unscaled * c.widthAgainst640x480;
        EXPECT_NEAR(width, expected, 0.03 * expected + 1.0);
        // No ink right of where the text is said to end, and some within its last tenth.
        const int end = (10 + width) * c.size.width() / kLogicalWidth;
        const QRect line(0, 0, c.size.width(), c.size.height() / 10);
        EXPECT_EQ(CountPixels(image, line.adjusted(end + 1, 0, 0, 0), QColor(Qt::white)),
            (c.size.width() - end - 1) * line.height());
        // The strip before the end is 10 logical units wide, 20 pixels at 1280. Fewer white pixels
        // than its area means there is ink in it, so the width isn't overstated by more than that.
        EXPECT_LT(CountPixels(image,
                      QRect(end - c.size.width() / 64, 0, c.size.width() / 64, line.height()),
                      QColor(Qt::white)),
            c.size.width() / 64 * line.height());
    }
    EXPECT_GT(unscaled, 200);
}

// A label longer than its room: whole as the window draws it, up to its room on a report's page,
// where a label that fits is drawn as the window draws it.
TEST(PainterSurface, ALabelNarrowedToItsRoomEndsThereAndOneThatFitsIsUnchanged)
{
    const auto label = [](bool narrowed, std::string_view text) {
        return Paint(QSize(1280, 960), [narrowed, text](PainterSurface& s, QPainter&) {
            if (narrowed) {
                s.NarrowLabels();
            }
            s.SelectFont(10);
            s.DrawLabel(100, 100, text, 16);
        });
    };
    // Two device pixels a logical unit; the room ends at x = 116, that is 232.
    const QRect pastTheRoom(233, 190, 200, 40);
    const int blank = pastTheRoom.width() * pastTheRoom.height();
    // Shows that this text really overruns its room when not narrowed. Otherwise the blank check
    // after it would prove nothing.
    EXPECT_LT(CountPixels(label(false, "400A"), pastTheRoom, QColor(Qt::white)), blank);
    const QImage narrowed = label(true, "400A");
    EXPECT_EQ(CountPixels(narrowed, pastTheRoom, QColor(Qt::white)), blank);
    EXPECT_LT(CountPixels(narrowed, QRect(200, 190, 33, 40), QColor(Qt::white)), 33 * 40)
        << "the label still reaches the end of its room";
    EXPECT_EQ(label(true, "4A"), label(false, "4A"));
}

TEST(PainterSurface, KeptLayoutsDrawEveryTextAsItsOwnLayoutWould)
{
    // More texts than are ever kept at once, in colours and fonts that change between them,
    // drawn twice so that the second pass finds most of them kept.
    const auto draw = [](PainterSurface& s, QPainter&) {
        for (int pass = 0; pass < 2; ++pass) {
            // The font changes every 7 texts, through 10, 15 and 20, and the colour with each
            // text, so the two combine in different ways. Rows are only 4 units apart, so texts
            // overlap and the drawing order shows in the result.
            for (int i = 0; i < 2500; ++i) {
                s.SelectFont(10 + 5 * ((i / 7) % 3));
                s.SetTextColour(i % 2 == 0 ? Rgb { 255, 0, 0 } : Rgb { 0, 0, 128 });
                s.DrawText(5 + (i % 25) * 25, 5 + (i / 25) * 4, std::to_string(i) + "ÁÑ");
            }
        }
        s.DrawText(600, 470, "");
    };
    // One set of layouts serves both sizes, so those kept from 640x480 are still there when
    // 1000x700 is drawn and must not alter its pixels.
    LaidOutTexts layouts;
    for (const QSize size : { QSize(640, 480), QSize(1000, 700) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_TRUE(Paint(size, draw) == Paint(size, draw, &layouts));
    }
}

} // namespace
} // namespace nalvor
