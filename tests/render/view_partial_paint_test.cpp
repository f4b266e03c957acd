// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/training_display.h"
#include "display/view_paint.h"
#include "render/painter_surface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace nalvor {
namespace {

// A training display full of labels, with the legend and the counters of a running training.
std::unique_ptr<Simulator> BusyTrainingMap(int side)
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.mapX = side;
    state.mapY = side;
    state.patternCount = kMaxPatterns;
    state.lastPatternType = 6;
    // All types are switched on, so no pattern is left out for a disabled type. The loop below
    // deals out types 0 to 6 in turn, up to lastPatternType.
    state.typeEnabled.fill(1);
    state.runState = kRunTraining;
    state.beepEnabled = 1;
    state.iteration = 150.0;
    state.delta = 2.55;
    state.epsilon = 0.102;
    state.maxWeightChange = 0.061;
    state.patternFile = "/home/alumno/prácticas/mapas/colores.in";
    for (int p = 0; p < kMaxPatterns; ++p) {
        sim->patternSet.patternTypes[p] = p % 7;
        // Crowds of patterns on a few neurons, one pattern on others.
        const int neuron = p < 200 ? p % 9 : p;
        // The neuron index is split into column and row. The second modulo wraps the row back into
        // the map, since p can exceed side * side: on a side of 10, pattern 205 lands at { 5, 0 },
        // because 205 / 10 is 20 and 20 % 10 is 0.
        sim->results.patternWinner[p] = { neuron % side, (neuron / side) % side };
    }
    return sim;
}

// Paints the display into a fresh image. A null visible rectangle means a whole paint with no
// clip; a null layouts means that no laid out texts are carried from one call to the next.
QImage Paint(Simulator& sim, QSize size, const QRect& visible, LaidOutTexts* layouts = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory. Without the fill, pixels that the display leaves
    // untouched could differ between two images and spoil the comparisons.
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!visible.isNull()) {
        // The clip must be set before the window and viewport. QPainter reads it in the
        // coordinates in force at the call, which here are still device pixels, the unit of the
        // areas under test.
        painter.setClipRect(visible);
    }
    painter.setWindow(0, 0, kLogicalWidth, kLogicalHeight);
    painter.setViewport(image.rect());
    PainterSurface surface(painter, visible, layouts);
    DrawTrainingDisplay(sim, surface);
    return image;
}

// Every pixel of the area as a whole paint leaves it.
void ExpectSameInside(const QImage& whole, const QImage& partial, const QRect& area)
{
    // Differences are counted so that a bad area gives one failure with its size, not one per
    // pixel. QRect's bottom() and right() are the last row and column inside it, hence <=. The
    // area must lie within both images.
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            differing += whole.pixel(x, y) != partial.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PartialPaint, LeavesTheSamePixelsAsAWholePaintInsideItsArea)
{
    for (const int side : { 10, 20 }) {
        for (const QSize size : { QSize(800, 560), QSize(1100, 450), QSize(500, 700) }) {
            SCOPED_TRACE(
                testing::Message() << side << " neurons, " << size.width() << "x" << size.height());
            auto sim = BusyTrainingMap(side);
            const QImage whole = Paint(*sim, size, QRect());
            const DeviceRect counters = CounterRegion(size.width(), size.height());
            // DeviceRect excludes its right and bottom edges, while a QRect built from two points
            // includes the second, so 1 is taken off each: edges 10 and 30 give columns 10 to 29.
            std::vector<QRect> areas { QRect(QPoint(counters.left, counters.top),
                QPoint(counters.right - 1, counters.bottom - 1)) };
            // Thin strips across the title, the labels, the legend and the counters.
            for (int y = 0; y < size.height(); y += 23) {
                areas.emplace_back(0, y, size.width(), 2);
            }
            for (int x = 0; x < size.width(); x += 31) {
                areas.emplace_back(x, 0, 2, size.height());
            }
            for (const QRect& area : areas) {
                SCOPED_TRACE(testing::Message() << "area " << area.x() << "," << area.y() << " "
                                                << area.width() << "x" << area.height());
                ExpectSameInside(whole, Paint(*sim, size, area), area);
            }
        }
    }
}

TEST(PartialPaint, KeptLayoutsLeaveTheSamePixelsAsTextsLaidOutAtEachPaint)
{
    // Shared by all the maps and sizes below, so texts kept at one size are still there when the
    // next is painted and must not alter its pixels.
    LaidOutTexts layouts;
    for (const int side : { 10, 20 }) {
        for (const QSize size : { QSize(800, 560), QSize(1100, 450), QSize(500, 700) }) {
            SCOPED_TRACE(
                testing::Message() << side << " neurons, " << size.width() << "x" << size.height());
            auto sim = BusyTrainingMap(side);
            const DeviceRect counters = CounterRegion(size.width(), size.height());
            const QRect counterArea(QPoint(counters.left, counters.top),
                QPoint(counters.right - 1, counters.bottom - 1));
            // The first paint lays the texts out, the next ones draw what it kept, and a new
            // iteration brings counters not seen before.
            for (const double iteration : { 150.0, 150.0, 151.0 }) {
                SCOPED_TRACE(testing::Message() << "iteration " << iteration);
                sim->state.iteration = iteration;
                ExpectSameInside(Paint(*sim, size, QRect()), Paint(*sim, size, QRect(), &layouts),
                    QRect(QPoint(0, 0), size));
                // The whole paint above has already filled layouts for this iteration, so this
                // checks a clipped paint that starts from kept texts.
                ExpectSameInside(Paint(*sim, size, counterArea),
                    Paint(*sim, size, counterArea, &layouts), counterArea);
            }
        }
    }
}

TEST(PartialPaint, CounterRegionHoldsEveryPixelThatTheCountersChangeAtAnySize)
{
    for (const int height : { 60, 120, 200, 260, 300, 326, 356, 383, 384, 385, 480, 529, 900 }) {
        for (const int width : { 300, 517, 800, 1600 }) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            const QSize size(width, height);
            // A new simulator for each size, because the counters are changed further down and the
            // first paint needs the original values.
            auto sim = BusyTrainingMap(10);
            const QImage before = Paint(*sim, size, QRect());
            // Every counter line takes another value, the last one its widest.
            SimulatorState& state = sim->state;
            state.beepEnabled = 0;
            state.iteration = 151.0;
            state.delta = 2.45;
            state.epsilon = 0.098;
            state.maxWeightChange = 888.888;
            const QImage after = Paint(*sim, size, QRect());
            const DeviceRect counters = CounterRegion(width, height);
            int outside = 0;
            // Rows are scanned downwards, so the last assignment holds the lowest changed row. If
            // nothing changed it stays -1 and the final check fails, which keeps the test from
            // passing on two equal images.
            int lowestChange = -1;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (before.pixel(x, y) != after.pixel(x, y)) {
                        lowestChange = y;
                        const bool inside = x >= counters.left && x < counters.right
                            && y >= counters.top && y < counters.bottom;
                        outside += inside ? 0 : 1;
                    }
                }
            }
            EXPECT_EQ(outside, 0);
            // The last line, "VAR. MÁXIMA EN PESO", changed too, where the view is wide enough
            // to show its digits.
            if (width * kLogicalHeight >= height * kLogicalWidth) {
                // 440 is a logical row, scaled here to the device height.
                EXPECT_GT(lowestChange, 440 * height / kLogicalHeight);
            }
        }
    }
}

} // namespace
} // namespace nalvor
