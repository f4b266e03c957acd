// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/training_display.h"
#include "display_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace nalvor {
namespace {

// Checks the map drawn during and after training: its squares, the labels of the patterns each
// neuron won, the type legend, and the counters. Tests append patterns with a type and a winner,
// call Draw, and read the result from the recording surface. Labels picks the pattern labels out
// by their font height alone and keeps drawing order, which the slot checks rely on. All types
// start enabled, and the surface must be cleared before a second Draw.
class TrainingDisplay : public DisplayTest
{
protected:
    void SetUp() override
    {
        sim->state.typeEnabled.fill(1);
        sim->state.patternFile = "dat/letras.in";
    }

    void AddPattern(int type, int wx, int wy)
    {
        // The old count is the new pattern's index, so its label reads one more than that. The
        // winner is stored without a check against the map size, which lets a test place one
        // outside.
        const auto p = static_cast<std::size_t>(sim->state.patternCount++);
        sim->patternSet.patternTypes[p] = type;
        sim->results.patternWinner[p] = { wx, wy };
    }

    void Draw() { DrawTrainingDisplay(*sim, surface); }

    std::vector<RecordedText> Labels() const
    {
        std::vector<RecordedText> labels;
        for (const RecordedText& t : surface.texts) {
            // Height 10 marks a pattern label here; the title uses 20 and the legend 15.
            if (t.font == 10) {
                labels.push_back(t);
            }
        }
        return labels;
    }
};

TEST_F(TrainingDisplay, SmallMapFrameSquaresTitleAndNoCounters)
{
    sim->state.mapX = 3;
    sim->state.mapY = 2;
    Draw();

    // One frame and then 3 * 2 squares. The frame comes first so that the squares are painted over
    // it, and the squares go down each column before moving right.
    ASSERT_EQ(surface.rects.size(), 1U + 6U);
    EXPECT_TRUE(surface.rects[0].SameCorners(7, 37, 130, 120));
    EXPECT_TRUE(surface.rects[1].SameCorners(10, 40, 46, 76));
    EXPECT_TRUE(surface.rects[2].SameCorners(10, 80, 46, 116));
    EXPECT_TRUE(surface.rects[6].SameCorners(90, 80, 126, 116));
    for (const RecordedRect& r : surface.rects) {
        EXPECT_EQ(r.brush, Brush::Solid(kWhite));
    }
    const RecordedText* title =
        surface.Text("PRESENTACION MAPA AUTOORGANIZADO: FICHERO dat/letras.in");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 10);
    EXPECT_EQ(title->y, 10);
    EXPECT_EQ(title->font, 20);
    EXPECT_EQ(title->colour, kBlack);
    // Outside a training run the title says PRESENTACION and no counter line may appear.
    EXPECT_EQ(surface.TextStarting("ITERACI"), nullptr);
    EXPECT_EQ(surface.TextStarting("SEÑAL"), nullptr);
    ASSERT_NE(surface.Text("* TIPO G"), nullptr);
    EXPECT_EQ(surface.Text("* TIPO G")->font, 15);
}

TEST_F(TrainingDisplay, LargeMapPutsEveryLabelOfANeuronAtOnePoint)
{
    sim->state.mapX = 11;
    sim->state.mapY = 5;
    AddPattern(0, 3, 4);
    AddPattern(1, 3, 4);
    AddPattern(2, 3, 4);
    Draw();

    // Eleven columns switch to a pitch of 20 with 18-unit squares: the frame ends at 10 + 20 * 11
    // = 230 and 40 + 20 * 5 = 140.
    EXPECT_TRUE(surface.rects[0].SameCorners(7, 37, 230, 140));
    EXPECT_TRUE(surface.rects.back().SameCorners(210, 120, 228, 138));
    ASSERT_EQ(Labels().size(), 3U);
    for (const RecordedText& label : Labels()) {
        EXPECT_EQ(label.x, 10 + 20 * 3 + 2);
        EXPECT_EQ(label.y, 40 + 20 * 4 + 2);
        EXPECT_EQ(label.room, 18 - 2 - 1) << "to the edge of the 18-unit square but for one unit";
    }
    EXPECT_EQ(Labels()[2].text, "3C");
}

TEST_F(TrainingDisplay, SevenWinnersFillTheSixSlotsAndShareTheLast)
{
    for (int i = 0; i < 7; ++i) {
        AddPattern(1, 2, 1);
    }
    Draw();

    // Slots fill left to right and then down, two across and three deep. The seventh label has no
    // slot of its own and lands on the sixth at (19, 24).
    const int slotX[] = { 2, 19, 2, 19, 2, 19, 19 };
    const int slotY[] = { 2, 2, 13, 13, 24, 24, 24 };
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 7U);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].text, std::to_string(i + 1) + "B");
        EXPECT_EQ(labels[i].x, 10 + 40 * 2 + slotX[i]);
        EXPECT_EQ(labels[i].y, 40 + 40 * 1 + slotY[i]);
        // The left column reaches the right one at 19, the right one the square's edge at 36,
        // each but for one unit.
        EXPECT_EQ(labels[i].room, (slotX[i] == 2 ? 19 : 36) - slotX[i] - 1);
    }
}

// Slots are counted over drawn labels but numbers over all patterns: the third pattern keeps its 3
// and moves up into the second slot, at x 19 of the top row.
TEST_F(TrainingDisplay, DisabledTypeGetsNoLabelAndTakesNoSlot)
{
    AddPattern(0, 0, 0);
    AddPattern(4, 0, 0);
    AddPattern(0, 0, 0);
    sim->state.typeEnabled[4] = 0;
    Draw();

    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_EQ(labels[1].text, "3A");
    EXPECT_EQ(labels[1].x, 10 + 19);
    EXPECT_EQ(labels[1].y, 40 + 2);
}

TEST_F(TrainingDisplay, LabelColoursByTypeAndWhenTheyTurnBlack)
{
    AddPattern(0, 0, 0);
    // Type 9 is labelled J but has no colour of its own, so it is black even on screen.
    AddPattern(9, 1, 0);
    AddPattern(5, 2, 0);

    struct Case
    {
        const char* name;
        int lastPatternType;
        int printing;
        Rgb first, second, third;
        bool legend;
    };
    // Either printing or a last type of 7 turns the labels black, but only the latter also removes
    // the legend.
    const Case cases[] = {
        { "screen", 6, 0, { 255, 0, 0 }, kBlack, { 137, 146, 0 }, true },
        { "printing", 6, 1, kBlack, kBlack, kBlack, true },
        { "lastPatternType 7", 7, 0, kBlack, kBlack, kBlack, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface = {};
        sim->state.lastPatternType = c.lastPatternType;
        sim->state.printing = c.printing;
        Draw();
        const auto labels = Labels();
        ASSERT_EQ(labels.size(), 3U);
        EXPECT_EQ(labels[0].colour, c.first);
        EXPECT_EQ(labels[1].text, "2J");
        EXPECT_EQ(labels[1].colour, c.second);
        EXPECT_EQ(labels[2].colour, c.third);
        EXPECT_EQ(surface.TextStarting("* TIPO") != nullptr, c.legend);
        if (c.legend) {
            EXPECT_EQ(surface.Text("* TIPO A")->colour, TypeColour(0, c.printing));
        }
        // After coloured labels and legend lines, the last text must be back in black.
        EXPECT_EQ(surface.texts.back().colour, kBlack);
    }
}

TEST_F(TrainingDisplay, CountersWhileTrainingRuns)
{
    SimulatorState& state = sim->state;
    state.runState = kRunTraining;
    state.iteration = 150.0;
    // With 150 iterations done, 220 - 150 = 70 are pending.
    state.totalIterations = 220;
    state.delta = 3.14159;
    state.epsilon = 0.0631;
    // Small enough to read 0.000 at three decimals.
    state.maxWeightChange = 0.0004;
    state.beepEnabled = 1;
    state.typeEnabled.fill(0);
    Draw();

    const std::vector<const RecordedText*> lines = ExpectLegendLines({
        { 340, "SEÑAL SONORA ACTIVA" },
        { 360, "ITERACIÓN NÚMERO:        150" },
        { 380, "ITERACIONES PENDIENTES:  70" },
        { 400, "DELTA:   3.142" },
        { 420, "EPSILON:   0.063" },
        { 440, "VAR. MÁXIMA EN PESO:   0.000" },
    });
    EXPECT_EQ(lines.size(), 6U);
    for (const RecordedText* line : lines) {
        EXPECT_EQ(line->colour, kBlack) << line->text;
    }
    EXPECT_NE(surface.Text("ENTRENAMIENTO MAPA AUTOORGANIZADO: FICHERO dat/letras.in"), nullptr);

    surface = {};
    state.beepEnabled = 0;
    // The iteration is cut to 7, not rounded to 8, and the pending count uses the cut value: 220 -
    // 7 = 213, where 220 - 7.9 would give 212.1. The shorter and longer numbers also show that
    // both fields are padded to a fixed width.
    state.iteration = 7.9;
    Draw();
    EXPECT_NE(surface.Text("SEÑAL SONORA INACTIVA"), nullptr);
    EXPECT_NE(surface.Text("ITERACIÓN NÚMERO:          7"), nullptr);
    EXPECT_NE(surface.Text("ITERACIONES PENDIENTES: 213"), nullptr);
}

TEST_F(TrainingDisplay, WinnerLeftFromALargerMapGetsNoLabel)
{
    sim->state.mapX = 4;
    sim->state.mapY = 4;
    // Column 7 does not exist on a 4 x 4 map, so this pattern is skipped; the next one still reads
    // 2A because numbers follow the pattern index.
    AddPattern(0, 7, 1);
    AddPattern(0, 3, 3);
    Draw();
    ASSERT_EQ(Labels().size(), 1U);
    EXPECT_EQ(Labels()[0].text, "2A");
}

} // namespace
} // namespace nalvor
