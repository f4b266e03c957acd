// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator_state.h"
#include "display/display_frame.h"
#include "recording_surface.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Checks the layout and colours that the map displays share: where the squares of a map stand, the
// colour of each pattern type, and the legend that lists the types. The grid is worked out from
// the map's two sides alone, and the legend's colours are compared with those of TypeColour, which
// has its own test against fixed values. Drawing goes to a recording surface, whose texts keep the
// position and colour they were drawn with.
TEST(MapGrid, LargeSquaresOnlyWhileBothSidesFitInTen)
{
    struct Case
    {
        int mapX, mapY, cell, pitch;
    };
    const Case cases[] = {
        { 1, 1, 36, 40 },
        { 10, 10, 36, 40 },
        { 11, 5, 18, 20 },
        { 5, 11, 18, 20 },
        { 20, 20, 18, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapX) + "x" + std::to_string(c.mapY));
        SimulatorState state;
        state.mapX = c.mapX;
        state.mapY = c.mapY;
        const MapGrid grid = MapGrid::For(state);
        EXPECT_EQ(grid.cell, c.cell);
        EXPECT_EQ(grid.pitch, c.pitch);
        EXPECT_EQ(grid.Left(2), 10 + 2 * c.pitch);
        EXPECT_EQ(grid.Top(3), 40 + 3 * c.pitch);
    }
    SimulatorState largest;
    largest.mapX = largest.mapY = 20;
    // Index 20 is one past the last column and row, so these are the far edges of the largest map:
    // 10 + 20 * 20 and 40 + 20 * 20.
    EXPECT_EQ(MapGrid::For(largest).Left(20), 410);
    EXPECT_EQ(MapGrid::For(largest).Top(20), 440);
}

TEST(TypeColour, SevenColoursOnScreenAndBlackOnPaper)
{
    const Rgb screen[] = { { 255, 0, 0 }, { 141, 139, 141 }, { 74, 0, 255 }, { 0, 0, 0 },
        { 170, 0, 106 }, { 137, 146, 0 }, { 255, 0, 255 } };
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(TypeColour(type, 0), screen[type]);
        EXPECT_EQ(TypeColour(type, 1), kBlack);
    }
    // Types outside 0 to 6 fall back to black and must not index past the seven colours.
    EXPECT_EQ(TypeColour(7, 0), kBlack);
    EXPECT_EQ(TypeColour(-1, 0), kBlack);
}

TEST(DrawTypeLegend, SevenLinesInTheirColoursThenBlack)
{
    for (const int printing : { 0, 1 }) {
        SCOPED_TRACE(printing);
        SimulatorState state;
        state.printing = printing;
        RecordingSurface surface;
        DrawTypeLegend(state, surface);
        ASSERT_EQ(surface.texts.size(), 7U);
        for (int type = 0; type < 7; ++type) {
            const RecordedText& line = surface.texts[static_cast<std::size_t>(type)];
            EXPECT_EQ(line.text, std::string("* TIPO ") + "ABCDEFG"[type]);
            EXPECT_EQ(line.x, 450);
            EXPECT_EQ(line.y, 150 + 20 * type);
            EXPECT_EQ(line.colour, TypeColour(type, printing));
        }
        // The text colour outlives the call that sets it. A text drawn afterwards shows which
        // colour the legend left behind.
        surface.DrawText(0, 0, "after");
        EXPECT_EQ(surface.texts.back().colour, kBlack);
    }
}

} // namespace
} // namespace nalvor
