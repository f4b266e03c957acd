// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/neuron_story.h"
#include "simulator_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// A 2 x 2 map of two components, neuron (x, y) holding (x, y); patterns 1 and 3 near (0, 0),
// pattern 2 near (1, 0).
class NeuronStoryTest : public testing::Test
{
protected:
    // The weights equal the coordinates, as this makes the U values and the nearest neurons easy
    // to work out. EvaluateMap is not called, so NeuronStory has to arrive at the hits and U
    // values from the weights and patterns alone.
    void SetUp() override
    {
        sim->state.typeEnabled.fill(1);
        sim->state.displayMode = kDisplayAllPatterns;
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                test::SetNeuron(*sim, x, y, { static_cast<float>(x), static_cast<float>(y) });
            }
        }
        AddPattern(0.1F, 0.1F);
        AddPattern(0.9F, 0.1F);
        AddPattern(0.05F, 0.0F);
        sim->labels.labelFile = "nombres.txt";
        // Pattern 2 has an empty name and must appear as a bare number.
        sim->labels.names = { "uno", "", "tres" };
    }

    // The current count is the index of the new pattern; SetPattern moves it on, so repeated calls
    // fill one slot after another.
    void AddPattern(float a, float b) { test::SetPattern(*sim, sim->state.patternCount, { a, b }); }

    // Two by two neurons with one row of two components. The fixture is built anew for each test,
    // so changes to the state do not carry over.
    std::unique_ptr<Simulator> sim = test::MakeSimulator(2, 2, 2, 1);
};

TEST_F(NeuronStoryTest, TellsTheUValueHitsPatternsAndFirstWeights)
{
    EXPECT_EQ(NeuronStory(*sim, { 0, 0 }),
        "Neurona (0, 0)\nValor U: 1.000\nAciertos: 2\nPatrones: 1 (uno), 3 (tres)\n"
        "Pesos: 0.000, 0.000");
    EXPECT_EQ(NeuronStory(*sim, { 1, 0 }),
        "Neurona (1, 0)\nValor U: 1.000\nAciertos: 1\nPatrones: 2\nPesos: 1.000, 0.000");
    // Without hits the line of patterns is left out, not written empty.
    EXPECT_EQ(NeuronStory(*sim, { 1, 1 }),
        "Neurona (1, 1)\nValor U: 1.000\nAciertos: 0\nPesos: 1.000, 1.000");

    // The three patterns stay in memory, but unloaded they must not be counted, so the line of
    // hits goes too. The U value needs only the weights and remains.
    sim->state.patternsLoaded = 0;
    EXPECT_EQ(NeuronStory(*sim, { 0, 1 }), "Neurona (0, 1)\nValor U: 1.000\nPesos: 0.000, 1.000");
}

TEST_F(NeuronStoryTest, NamesTheWeightsAfterTheComponentsInThePatternFilesOrder)
{
    // Two rows of two: the second name belongs to column 1 of row 0, and the slot past the
    // named components only pads the shape.
    sim->state.inputCols = 2;
    sim->state.inputRows = 2;
    // This is the weight of neuron (1, 1) for column 0 of row 1, the third component in the file's
    // order. Its odd value shows in the text where that component ends up.
    sim->weightMap.weights[0][1][1][1] = 0.25F;
    // Three names for four slots. The names run along the rows but the story goes down the
    // columns, so "alto" is told before "ancho", and the fourth slot is called "relleno".
    sim->labels.components = { "largo", "ancho", "alto" };
    const std::string story = NeuronStory(*sim, { 1, 1 });
    EXPECT_NE(story.find("\nPesos: largo 1.000, alto 0.250, ancho 1.000, relleno 0.000"),
        std::string::npos)
        << story;
}

TEST_F(NeuronStoryTest, LongListsAreCut)
{
    // Adds 13 patterns to the three there are, each lying exactly on neuron (0, 0). Of the 16 only
    // pattern 2 lands elsewhere, which gives 15 hits; the story names 12 of them and counts the
    // other 3.
    for (int p = 3; p < 16; ++p) {
        AddPattern(0.0F, 0.0F);
    }
    sim->state.inputRows = 3; // six components, the rows added all zero
    const std::string story = NeuronStory(*sim, { 0, 0 });
    EXPECT_NE(story.find("\nAciertos: 15\nPatrones: 1 (uno), 3 (tres), 4, 5, 6, 7, 8, 9, 10, 11, "
                         "12, 13 y 3 más\n"),
        std::string::npos)
        << story;
    // Four of the six weights are told before the dots.
    EXPECT_NE(story.find("\nPesos: 0.000, 0.000, 0.000, 0.000, ..."), std::string::npos) << story;
}

TEST_F(NeuronStoryTest, FindsTheNeuronUnderThePointInEveryMapDisplay)
{
    const struct
    {
        // Squares of 40 units start at (10, 40), so x 49 is still column 0, x 50 is column 1 and x
        // 90 is past a map of two. With 11 columns the squares are 20 units: x 30 gives (30 - 10)
        // / 20 = 1, and y 59 is the last unit of row 0.
        int mode;
        int mapX;
        int x;
        int y;
        std::optional<NeuronPosition> neuron;
    } cases[] = {
        { kDisplayAllPatterns, 2, 10, 40, NeuronPosition { 0, 0 } },
        { kDisplayTraining, 2, 49, 79, NeuronPosition { 0, 0 } },
        { kDisplayPatternRecall, 2, 50, 40, NeuronPosition { 1, 0 } },
        { kDisplayMaxActivity, 2, 89, 119, NeuronPosition { 1, 1 } },
        { kDisplayUMatrix, 2, 9, 40, std::nullopt },
        { kDisplayHitMap, 2, 90, 40, std::nullopt },
        { kDisplayHitMap, 11, 30, 59, NeuronPosition { 1, 0 } }, // the small squares
        { kDisplayNone, 2, 10, 40, std::nullopt },
        { kDisplayFailed, 2, 10, 40, std::nullopt },
        // Analysis: two small maps of 33-unit squares, w2 at top 250 over w1.
        { kDisplayWeightAnalysis, 2, 44, 41, NeuronPosition { 1, 0 } },
        { kDisplayWeightAnalysis, 2, 11, 251, NeuronPosition { 0, 0 } },
        { kDisplayWeightAnalysis, 2, 80, 41, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.x << ", " << c.y);
        sim->state.displayMode = c.mode;
        // Set in every case, because the one with 11 columns would otherwise change those after
        // it.
        sim->state.mapX = c.mapX;
        const std::optional<NeuronSpot> spot = NeuronAt(*sim, c.x, c.y);
        ASSERT_EQ(spot.has_value(), c.neuron.has_value());
        if (spot) {
            EXPECT_EQ(spot->neuron, *c.neuron);
            // The left and top edges belong to the square and the right and bottom ones do not, so
            // neighbouring squares never share a point.
            EXPECT_TRUE(spot->left <= c.x && c.x < spot->right);
            EXPECT_TRUE(spot->top <= c.y && c.y < spot->bottom);
        }
    }
    sim->state.displayMode = kDisplayAllPatterns;
    sim->state.mapX = 2;
    // The point (60, 85) is in column (60 - 10) / 40 = 1 and row (85 - 40) / 40 = 1, whose square
    // starts at 10 + 40 = 50 and 40 + 40 = 80.
    const NeuronSpot spot = *NeuronAt(*sim, 60, 85);
    EXPECT_EQ(spot.neuron, (NeuronPosition { 1, 1 }));
    EXPECT_EQ(spot.left, 50);
    EXPECT_EQ(spot.top, 80);
    EXPECT_EQ(spot.right, 90);
    EXPECT_EQ(spot.bottom, 120);
}

TEST_F(NeuronStoryTest, OverASmallMapTheStoryEndsWithItsComponentAndNamesThePaddingAsSuch)
{
    // Taken before the loop changes the mode and the names; the last check uses it to show that a
    // neuron's own story has no component line.
    const std::string neuron = NeuronStory(*sim, { 0, 0 });
    const struct
    {
        int mode;
        int y;
        // With one name for two components, the second is padding. With no names at all nothing
        // can be told apart, so no ending is added.
        std::vector<std::string> names;
        std::string end;
    } cases[] = {
        { kDisplayWeightAnalysis, 41, { "largo" }, "\nComponente 1: largo" },
        { kDisplayWeightAnalysis, 251, { "largo" },
            "\nComponente 2: relleno, añadido solo para completar la forma; no es un dato" },
        { kDisplayWeightAnalysis, 41, {}, "" },
        { kDisplayAllPatterns, 41, { "largo" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.y << " with " << c.names.size());
        sim->state.displayMode = c.mode;
        sim->labels.components = c.names;
        // An x of 11 lies in column 0 in both displays, so only the mode and y decide which small
        // map is meant, if any.
        const std::optional<NeuronSpot> spot = NeuronAt(*sim, 11, c.y);
        ASSERT_TRUE(spot.has_value());
        ASSERT_EQ(spot->neuron, (NeuronPosition { 0, 0 }));
        // Both stories are made with the same names, so the ending is the only difference allowed
        // between them.
        EXPECT_EQ(SpotStory(*sim, *spot), NeuronStory(*sim, spot->neuron) + c.end);
    }
    EXPECT_EQ(neuron.find("Componente"), std::string::npos);
}

TEST_F(NeuronStoryTest, TheKeyboardsSpotOfANeuronIsTheOneThePointerFindsThere)
{
    const struct
    {
        int mode;
        NeuronPosition neuron;
        // Empty where no square may be found: a neuron outside the map, on either side, or a mode
        // without a map.
        std::optional<std::array<int, 4>> square; // left, top, right, bottom
    } cases[] = {
        { kDisplayAllPatterns, { 1, 1 }, std::array { 50, 80, 90, 120 } },
        { kDisplayHitMap, { 0, 1 }, std::array { 10, 80, 50, 120 } },
        // The first of the analysis's small maps, of 33-unit squares from (10, 40).
        { kDisplayWeightAnalysis, { 1, 0 }, std::array { 43, 40, 76, 73 } },
        { kDisplayAllPatterns, { 2, 0 }, std::nullopt },
        { kDisplayAllPatterns, { 0, -1 }, std::nullopt },
        { kDisplayNone, { 0, 0 }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.mode << " (" << c.neuron.x << ", " << c.neuron.y << ")");
        sim->state.displayMode = c.mode;
        const std::optional<NeuronSpot> spot = SpotOf(*sim, c.neuron);
        ASSERT_EQ(spot.has_value(), c.square.has_value());
        if (!spot) {
            continue;
        }
        EXPECT_EQ(spot->neuron, c.neuron);
        EXPECT_EQ((std::array { spot->left, spot->top, spot->right, spot->bottom }), *c.square);
        // One unit in from the corner is inside the square, so looking it up must lead back to the
        // neuron that SpotOf was asked for.
        const std::optional<NeuronSpot> pointed = NeuronAt(*sim, spot->left + 1, spot->top + 1);
        ASSERT_TRUE(pointed.has_value());
        EXPECT_EQ(pointed->neuron, c.neuron);
    }
    // The last case left a mode without a map, which alone would give no spot; with a map display
    // back, the result rests on printing.
    sim->state.displayMode = kDisplayAllPatterns;
    sim->state.printing = 1;
    EXPECT_FALSE(SpotOf(*sim, { 0, 0 }).has_value());
}

TEST_F(NeuronStoryTest, NoNeuronWithoutWeightsOrWhilePrinting)
{
    // The point (20, 50) is in the square of neuron (0, 0), so only the flags can make the search
    // come back empty.
    sim->state.printing = 1;
    EXPECT_FALSE(NeuronAt(*sim, 20, 50).has_value());
    // Printing is switched off again so that the second check depends on the missing weights
    // alone.
    sim->state.printing = 0;
    sim->state.weightsLoaded = 0;
    EXPECT_FALSE(NeuronAt(*sim, 20, 50).has_value());
}

} // namespace
} // namespace nalvor
