// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/activity_display.h"
#include "display/display_frame.h"
#include "display_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Checks where and in which colour the activity display writes the patterns nearest to each
// neuron. SetUp prepares a small map with four patterns and no labels; a test then places labels
// with SetLabels, adjusts the state, calls Draw and looks up the recorded rectangles and texts.
// Patterns are numbered from 0 in the tables but drawn from 1, so pattern 3 appears as "4". The
// surface gathers what is drawn, so a test that draws several times empties it before each
// drawing.
class ActivityDisplay : public DisplayTest
{
protected:
    void SetUp() override
    {
        SimulatorState& state = sim->state;
        state.mapX = 2;
        state.mapY = 2;
        state.patternCount = 4;
        state.typeEnabled.fill(1);
        state.patternFile = "dat/letras.in";
        // Cleared to kNoPattern and not to 0, because 0 is a pattern and would put a "1" in the
        // neurons.
        for (auto& column : sim->results.closestPattern) {
            column.fill(kNoPattern);
        }
        for (auto& column : sim->results.secondPattern) {
            column.fill(kNoPattern);
        }
        // The types decide colour and letter: 0 is A, 6 is G and 9 is J. Types 6 and 9 share a
        // colour in both palettes tested below.
        sim->patternSet.patternTypes[0] = 0;
        sim->patternSet.patternTypes[1] = 6;
        sim->patternSet.patternTypes[2] = 9;
        sim->patternSet.patternTypes[3] = 2;
        sim->results.maxDistance = 2.5;
        sim->results.minDistance = 0.0123;
    }

    // Takes pattern indices, not the numbers drawn; kNoPattern leaves that place empty.
    void SetLabels(int x, int y, int first, int second)
    {
        sim->results.closestPattern[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
            first;
        sim->results.secondPattern[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
            second;
    }

    void Draw() { DrawActivityDisplay(*sim, surface); }
};

TEST_F(ActivityDisplay, SmallMapTwoLabelsPerNeuron)
{
    SetLabels(1, 0, 0, 3);
    SetLabels(0, 1, 1, kNoPattern);
    Draw();

    // The frame comes first, then the four squares.
    ASSERT_EQ(surface.rects.size(), 1U + 4U);
    EXPECT_TRUE(surface.rects[0].SameCorners(7, 37, 90, 120));
    // Squares are 36 units wide and 40 apart, from (10, 40), and y runs fastest: the second is
    // neuron (0, 1) and the third (1, 0). The frame starts 3 units before the first square and
    // ends at 10 + 40 * 2 = 90 and 40 + 40 * 2 = 120.
    EXPECT_TRUE(surface.rects[1].SameCorners(10, 40, 46, 76));
    EXPECT_TRUE(surface.rects[2].SameCorners(10, 80, 46, 116));
    EXPECT_TRUE(surface.rects[3].SameCorners(50, 40, 86, 76));
    for (const RecordedRect& r : surface.rects) {
        EXPECT_EQ(r.brush, Brush::Solid(kWhite));
    }

    const RecordedText* first = surface.Text("1");
    const RecordedText* second = surface.Text("4");
    const RecordedText* alone = surface.Text("2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(first->x, 50 + 8);
    EXPECT_EQ(first->y, 40 + 2);
    EXPECT_EQ(second->x, 50 + 20);
    EXPECT_EQ(second->y, 40 + 21);
    // A neuron with one label keeps it in the first label's place, not centred.
    EXPECT_EQ(alone->x, 10 + 8);
    EXPECT_EQ(alone->y, 80 + 2);
    // Each label's room reaches the edge of its 36-unit square but for one unit.
    EXPECT_EQ(first->room, 36 - 8 - 1);
    EXPECT_EQ(second->room, 36 - 20 - 1);
    EXPECT_EQ(first->font, 15);
    // Includes the title and the three labels; a text written for an empty neuron would raise the
    // count.
    EXPECT_EQ(surface.texts.size(), 1U + 3U + 3U + 7U);

    const RecordedText* title = surface.Text("MAXIMAS ACTIVIDADES: FICHERO dat/letras.in");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 20);
    EXPECT_EQ(title->y, 10);
}

TEST_F(ActivityDisplay, LargeMapSmallerFontAndCloserLabels)
{
    // Eleven columns bring the small squares, 18 units wide and 20 apart. Neuron (10, 1) starts at
    // 10 + 20 * 10 = 210 and 40 + 20 * 1 = 60, and the frame ends at 10 + 20 * 11 = 230.
    sim->state.mapX = 11;
    SetLabels(10, 1, 0, 3);
    Draw();
    EXPECT_TRUE(surface.rects[0].SameCorners(7, 37, 230, 80));
    const RecordedText* first = surface.Text("1");
    const RecordedText* second = surface.Text("4");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->font, 10);
    EXPECT_EQ(first->x, 210 + 1);
    EXPECT_EQ(first->y, 60 + 2);
    EXPECT_EQ(second->x, 210 + 7);
    EXPECT_EQ(second->y, 60 + 9);
    EXPECT_EQ(first->room, 18 - 1 - 1);
    EXPECT_EQ(second->room, 18 - 7 - 1);
}

TEST_F(ActivityDisplay, DisabledNearestStillShowsTheSecond)
{
    SetLabels(0, 0, 0, 3);
    // Pattern 0 is of type 0, so its label goes; pattern 3, of type 2, must still be drawn in its
    // own type's colour.
    sim->state.typeEnabled[0] = 0;
    Draw();
    EXPECT_EQ(surface.Text("1"), nullptr);
    ASSERT_NE(surface.Text("4"), nullptr);
    EXPECT_EQ(surface.Text("4")->colour, (Rgb { 74, 0, 255 }));
}

TEST_F(ActivityDisplay, LabelColours)
{
    SetLabels(0, 0, 0, 1);
    SetLabels(1, 1, 2, kNoPattern);
    struct Case
    {
        const char* name;
        int lastPatternType;
        int printing;
        Rgb typeA, typeG, type9;
        bool legend;
    };
    constexpr Rgb kMagenta { 255, 0, 255 };
    // On screen types 6 and 9 are both magenta. Printing turns the labels black but keeps the
    // legend; a last pattern type of 7 turns them black and drops the legend too.
    const Case cases[] = {
        { "screen", 3, 0, { 255, 0, 0 }, kMagenta, kMagenta, true },
        { "printing", 3, 1, kBlack, kBlack, kBlack, true },
        { "lastPatternType 7", 7, 0, kBlack, kBlack, kBlack, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the lookups could find texts left from the case before.
        surface = {};
        sim->state.lastPatternType = c.lastPatternType;
        sim->state.printing = c.printing;
        Draw();
        ASSERT_NE(surface.Text("3"), nullptr);
        EXPECT_EQ(surface.Text("1")->colour, c.typeA);
        EXPECT_EQ(surface.Text("2")->colour, c.typeG);
        EXPECT_EQ(surface.Text("3")->colour, c.type9);
        EXPECT_EQ(surface.Text("* TIPO A") != nullptr, c.legend);
        for (const RecordedText& t : surface.texts) {
            // Picks out the distance and discrimination lines, which stay black whatever colours
            // the labels take.
            if (t.x == 450 && t.text.starts_with("D")) {
                EXPECT_EQ(t.colour, kBlack) << t.text;
            }
        }
    }
}

TEST_F(ActivityDisplay, TheDistinctPaletteAddsEachTypesLetter)
{
    SetLabels(0, 0, 0, 1);
    SetLabels(1, 1, 2, kNoPattern);
    sim->state.lastPatternType = 3;
    // This palette writes the type's letter after the number, so pattern 1 of type 6 reads "2G".
    // The letters stay when printing in black, where colour no longer tells the types apart.
    sim->state.typePalette = kPaletteDistinct;
    constexpr Rgb kOrange { 187, 85, 0 };
    constexpr Rgb kPlum { 68, 51, 68 };
    const struct
    {
        const char* name;
        int printing;
        Rgb typeA, typeG, type9;
    } cases[] = {
        { "screen", 0, kOrange, kPlum, kPlum },
        { "printing", 1, kBlack, kBlack, kBlack },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        surface = {};
        sim->state.printing = c.printing;
        Draw();
        ASSERT_NE(surface.Text("1A"), nullptr);
        ASSERT_NE(surface.Text("2G"), nullptr);
        ASSERT_NE(surface.Text("3J"), nullptr);
        EXPECT_EQ(surface.Text("1A")->colour, c.typeA);
        EXPECT_EQ(surface.Text("2G")->colour, c.typeG);
        EXPECT_EQ(surface.Text("3J")->colour, c.type9);
        // The legend's entry has to match the colour of the labels it explains.
        EXPECT_EQ(surface.Text("* TIPO A")->colour, c.typeA);
    }
}

TEST_F(ActivityDisplay, DistanceAndDiscriminationLines)
{
    Draw();
    // The distances set in SetUp are written with three decimals: 0.0123 becomes 0.012.
    ExpectLegendLines({
        { 70, "DISTANCIA MAXIMA =   2.500" },
        { 90, "DISTANCIA MINIMA =   0.012" },
        { 110, "DISCRIMINACION  0.125" },
    });
}

TEST_F(ActivityDisplay, IndicesOutsideThePatternTableAreNotLabels)
{
    // If drawn, these would read "401" and "0", one more than the index. Neither may be used to
    // look up a pattern's type.
    SetLabels(0, 0, 400, -1);
    Draw();
    EXPECT_EQ(surface.Text("401"), nullptr);
    EXPECT_EQ(surface.Text("0"), nullptr);
}

} // namespace
} // namespace nalvor
