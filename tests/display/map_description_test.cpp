// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/map_description.h"
#include "display/view_paint.h"
#include "display_fixture.h"
#include "engine/map_evaluation.h"
#include "engine/recall_activity.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nalvor {
namespace {

using Marks = std::vector<std::string>;

// A 2 x 2 map of two components, neuron (x, y) holding (x, y). Patterns 1 (A, "uno") and
// 3 (A, "tres") lie near neuron (0, 0), pattern 2 (B, no name) near (1, 0); by hand, in the
// Manhattan measure, pattern 2 is 1.0, 0.2, 1.8 and 1.0 from (0, 0), (1, 0), (0, 1), (1, 1).
class MapDescriptionTest : public DisplayTest
{
protected:
    // Gives each neuron its own coordinates as weights, so that distances can be worked out by
    // hand, and then three patterns whose nearest neurons are beyond doubt.
    void SetUp() override
    {
        SimulatorState& state = sim->state;
        test::SetShape(state, 2, 2, 2, 1);
        state.missingAbove = kNoMissingThreshold;
        state.typeEnabled.fill(1);
        state.weightsLoaded = 1;
        state.patternsLoaded = 1;
        state.lastPatternType = 1;
        state.patternFile = "datos.in";
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                test::SetNeuron(*sim, x, y, { static_cast<float>(x), static_cast<float>(y) });
            }
        }
        // The last argument is the type, counted from 0: 0 shows as A and 1 as B.
        AddPattern(0.1F, 0.1F, 0);
        AddPattern(0.9F, 0.1F, 1);
        AddPattern(0.05F, 0.0F, 0);
        sim->labels.labelFile = "nombres.txt";
        // One name for each pattern, in order. The empty one in the middle checks that an unnamed
        // pattern is told as "2B", without empty brackets.
        sim->labels.names = { "uno", "", "tres" };
        // Comes last, when the weights, patterns and types it has to work from are in place.
        EvaluateMap(*sim);
    }

    // Takes the index before SetPattern, which moves the count on; read afterwards, it would put
    // the type in the slot of the next pattern.
    void AddPattern(float a, float b, int type)
    {
        const int p = sim->state.patternCount;
        test::SetPattern(*sim, p, { a, b });
        sim->patternSet.patternTypes[static_cast<std::size_t>(p)] = type;
    }

    // The description after the display has been painted, as the view describes it.
    MapDescription Described(int mode)
    {
        // The mode is set first because both the paint and the description go by it. The paint
        // runs before DescribeMap so that the description finds the state as the paint left it.
        sim->state.displayMode = mode;
        PaintDisplay(*sim, surface, cursor);
        return DescribeMap(*sim);
    }

    // Every line beside the map is a text that the paint drew.
    void ExpectLinesDrawn(const MapDescription& description) const
    {
        // Goes one way only: a text that was drawn but is missing from the description is not
        // noticed, and a description without lines passes. The tests therefore compare the lines
        // themselves as well.
        for (const std::string& line : description.lines) {
            EXPECT_NE(surface.Text(line), nullptr) << line;
        }
    }
};

// One line for each type, A to G, whether or not a pattern has it.
const std::vector<std::string> kLegend { "* TIPO A", "* TIPO B", "* TIPO C", "* TIPO D", "* TIPO E",
    "* TIPO F", "* TIPO G" };

TEST_F(MapDescriptionTest, TrainingDisplayTellsWhereEachPatternLanded)
{
    const MapDescription description = Described(kDisplayAllPatterns);
    EXPECT_EQ(description.title, "PRESENTACION MAPA AUTOORGANIZADO: FICHERO datos.in");
    EXPECT_EQ(description.lines, kLegend);
    ExpectLinesDrawn(description);
    // The shape is asserted before the first look-up by position, which would mean nothing in a
    // map of another size.
    ASSERT_EQ(description.columns, 2);
    ASSERT_EQ(description.rows, 2);
    ASSERT_EQ(description.neurons.size(), 4U);
    // A mark is the pattern's index plus one, its type's letter and its name: index 2 with type 0
    // and "tres" gives "3A (tres)". Patterns that share a neuron stand in the order of their
    // numbers.
    EXPECT_EQ(description.At({ 0, 0 }).patterns, (Marks { "1A (uno)", "3A (tres)" }));
    EXPECT_EQ(description.At({ 1, 0 }).patterns, (Marks { "2B" }));
    EXPECT_TRUE(description.At({ 0, 1 }).patterns.empty());
    EXPECT_TRUE(description.At({ 1, 1 }).patterns.empty());
    EXPECT_TRUE(description.valueName.empty());
    EXPECT_EQ(
        NeuronLine(description, description.At({ 0, 0 })), "Neurona (0, 0): 1A (uno), 3A (tres)");
    // A neuron with neither patterns nor a value still says so, rather than ending after the
    // colon.
    EXPECT_EQ(NeuronLine(description, description.At({ 1, 1 })), "Neurona (1, 1): sin patrones");
    // Row by row: the entry at each index is the neuron it says.
    EXPECT_EQ(description.neurons[1].neuron, (NeuronPosition { 1, 0 }));
    // The index is y times the columns plus x, so (0, 1) is at 1 * 2 + 0 = 2.
    EXPECT_EQ(description.neurons[2].neuron, (NeuronPosition { 0, 1 }));
}

TEST_F(MapDescriptionTest, TrainingCountersAsDrawnWhileARunGoes)
{
    SimulatorState& state = sim->state;
    state.runState = kRunTraining;
    // The pending iterations are the total less this one: 220 - 5 = 215. The fractions below are
    // exact in binary, so their three decimals do not hang on rounding.
    state.iteration = 5.0;
    state.totalIterations = 220;
    state.delta = 3.5;
    state.epsilon = 0.25;
    state.maxWeightChange = 0.125;
    const MapDescription description = Described(kDisplayTraining);
    std::vector<std::string> expected = kLegend;
    // The counters follow the legend, in the order in which they must be listed.
    expected.insert(expected.end(),
        { "SEÑAL SONORA INACTIVA", "ITERACIÓN NÚMERO:          5", "ITERACIONES PENDIENTES: 215",
            "DELTA:   3.500", "EPSILON:   0.250", "VAR. MÁXIMA EN PESO:   0.125" });
    EXPECT_EQ(description.lines, expected);
    ExpectLinesDrawn(description);
}

TEST_F(MapDescriptionTest, RecallTellsThePatternAndEveryDistance)
{
    sim->state.runState = kRunRecall;
    // The state counts patterns from 0 and the texts from 1, so this is "PATRÓN: 2".
    sim->state.currentPattern = 1;
    const MapDescription description = Described(kDisplayPatternRecall);
    EXPECT_EQ(description.lines, (std::vector<std::string> { "PATRÓN: 2 - TIPO: B" }));
    ExpectLinesDrawn(description);
    EXPECT_EQ(description.valueName, "distancia al patrón 2");
    const struct
    {
        // Every neuron has a distance, but only the nearest one carries the pattern's mark.
        // Pattern 2 is (0.9, 0.1), so neuron (1, 0) is at 0.1 + 0.1 = 0.2 and neuron (0, 1) at 0.9
        // + 0.9 = 1.8.
        NeuronPosition neuron;
        const char* distance;
        Marks patterns;
    } cases[] = {
        { { 0, 0 }, "1.000", {} },
        { { 1, 0 }, "0.200", { "2B" } },
        { { 0, 1 }, "1.800", {} },
        { { 1, 1 }, "1.000", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(description.At(c.neuron).value, c.distance);
        EXPECT_EQ(description.At(c.neuron).patterns, c.patterns);
    }
    // The patterns come before the value, with a semicolon between them.
    EXPECT_EQ(NeuronLine(description, description.At({ 1, 0 })),
        "Neurona (1, 0): 2B; distancia al patrón 2 0.200");
}

TEST_F(MapDescriptionTest, ActivityTellsTheNearestPatternOfEachNeuron)
{
    // Has to be set before Described, whose paint is the step that can act on it.
    sim->state.recomputeOnPaint = 1;
    const MapDescription description = Described(kDisplayMaxActivity);
    ExpectLinesDrawn(description);
    // Three lines of the display's own and the seven of the legend; asserted because the next
    // check reads the third by index.
    ASSERT_EQ(description.lines.size(), 3U + kLegend.size());
    EXPECT_EQ(description.lines[2], "DISCRIMINACION  0.125");
    // The nearest by hand; a second pattern may follow it.
    const struct
    {
        // Neuron (0, 0) is 0.05 from pattern 3 and 0.2 from pattern 1, so 3 comes first. For
        // neuron (0, 1) it turns round: pattern 1 is at 0.1 + 0.9 = 1.0 and pattern 3 at 0.05 +
        // 1.0 = 1.05.
        NeuronPosition neuron;
        const char* nearest;
    } cases[] = {
        { { 0, 0 }, "3A (tres)" },
        { { 1, 0 }, "2B" },
        { { 0, 1 }, "1A (uno)" },
        { { 1, 1 }, "2B" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearest);
        // Calling front on an empty list is undefined, so this must stop the test.
        ASSERT_FALSE(description.At(c.neuron).patterns.empty());
        EXPECT_EQ(description.At(c.neuron).patterns.front(), c.nearest);
    }
}

TEST_F(MapDescriptionTest, HitMapAndUMatrixTellTheValueTheyShadeBy)
{
    const MapDescription hits = Described(kDisplayHitMap);
    // Neuron (0, 0) takes patterns 1 and 3 and neuron (1, 0) takes pattern 2, which leaves two
    // neurons empty and a maximum of two.
    EXPECT_EQ(hits.lines,
        (std::vector<std::string> {
            "PATRONES: 3", "NEURONAS VACÍAS: 2", "MÁXIMO POR NEURONA: 2" }));
    ExpectLinesDrawn(hits);
    EXPECT_EQ(hits.valueName, "aciertos");
    EXPECT_EQ(hits.At({ 0, 0 }).value, "2");
    EXPECT_EQ(hits.At({ 0, 0 }).patterns, (Marks { "1A (uno)", "3A (tres)" }));
    EXPECT_EQ(hits.At({ 1, 0 }).value, "1");
    EXPECT_EQ(hits.At({ 1, 1 }).value, "0");

    // A clean surface, so that the next paint does not add to the hit map's texts.
    surface = RecordingSurface {};
    // Each neuron is 1 from both its neighbours.
    const MapDescription u = Described(kDisplayUMatrix);
    // With all the values equal, the maximum and the minimum coincide. The diagonal neuron is
    // farther away than 1, so a mean that took it in would be above 1.000.
    EXPECT_EQ(u.lines, (std::vector<std::string> { "Máximo 1.000", "Mínimo 1.000" }));
    EXPECT_EQ(u.valueName, "valor U");
    for (const NeuronEntry& entry : u.neurons) {
        EXPECT_EQ(entry.value, "1.000");
    }
    EXPECT_EQ(NeuronLine(u, u.At({ 1, 1 })), "Neurona (1, 1): valor U 1.000");
    // A count of 0 is a value like any other, so the line tells it instead of "sin patrones".
    EXPECT_EQ(NeuronLine(hits, hits.At({ 1, 1 })), "Neurona (1, 1): aciertos 0");
}

TEST_F(MapDescriptionTest, AnalysisTellsEveryWeight)
{
    const MapDescription description = Described(kDisplayWeightAnalysis);
    EXPECT_EQ(description.valueName, "pesos");
    // The weights are numbered from 1 in component order: w1 is the neuron's x here and w2 its y.
    EXPECT_EQ(description.At({ 1, 0 }).value, "w1 1.000, w2 0.000");
    EXPECT_EQ(description.At({ 0, 1 }).value, "w1 0.000, w2 1.000");
}

TEST_F(MapDescriptionTest, NothingToTellWithoutADisplayOrWithoutWeights)
{
    sim->state.displayMode = kDisplayNone;
    // Described without a paint, since there is no display to draw.
    const MapDescription none = DescribeMap(*sim);
    EXPECT_TRUE(none.title.empty());
    EXPECT_TRUE(none.neurons.empty());
    // Only the line end of the empty title is left; the heading of the map is not written for a
    // map without neurons.
    EXPECT_EQ(DescriptionText(none), "\n");

    sim->state.weightsLoaded = 0;
    sim->state.displayMode = kDisplayAllPatterns;
    const MapDescription noWeights = DescribeMap(*sim);
    // The title comes from the mode and the file names, so it outlives the weights.
    EXPECT_FALSE(noWeights.title.empty());
    EXPECT_TRUE(noWeights.neurons.empty());
}

TEST_F(MapDescriptionTest, TextListsTheNeuronsThatHoldPatterns)
{
    const MapDescription description = Described(kDisplayAllPatterns);
    std::string expected = "PRESENTACION MAPA AUTOORGANIZADO: FICHERO datos.in\n";
    for (const std::string& line : kLegend) {
        expected += line + "\n";
    }
    // Neurons (0, 1) and (1, 1) hold no pattern and are left out, though the heading still gives
    // the full size of the map.
    expected += "Mapa de 2 columnas por 2 filas; neurona (columna, fila):\n"
                "Neurona (0, 0): 1A (uno), 3A (tres)\n"
                "Neurona (1, 0): 2B\n";
    EXPECT_EQ(DescriptionText(description), expected);
}

} // namespace
} // namespace nalvor
