// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/report/practice_report.h"
#include "commands/run/map_match.h"
#include "core/simulator.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"
#include "test_folder.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Builds small maps and training records by hand and checks the text that the practice report
// makes of them. SummarizeMap turns the history of runs and markers into the facts of the first
// page and its closing lines, which hold either the commands that make the map again or the reason
// why that is impossible. ReportDisplayPages then gives one page per display, with the names and
// the note on the map shown that suit its mode. RunRecord supplies a finished run of 15 iterations
// that each test alters in one respect, with floats widened as the dialogs leave them.
TrainingRunRecord RunRecord(
    std::uint16_t seed, std::optional<std::uint16_t> weightsSeed, bool changed)
{
    TrainingRunRecord run;
    run.start.inMemory.patternFile = "/datos/colores.in";
    run.start.mapX = 4;
    run.start.mapY = 3;
    run.start.delta0 = 2.0;
    run.start.epsilon0 = static_cast<double>(0.3F);
    run.start.deltaIterations = 10.0;
    run.start.epsilonIterations = 12.0;
    run.start.totalIterations = 15;
    run.start.randomLow = static_cast<double>(-0.05F);
    run.start.randomHigh = static_cast<double>(0.05F);
    run.seed = seed;
    run.weightsSeed = weightsSeed;
    run.scheduleChanged = changed;
    run.iterationsDone = run.start.totalIterations;
    return run;
}

// A run counts as aborted when it did fewer iterations than its schedule asked for, so lowering
// the count is enough. The record is taken by value and the caller's stays as it was.
TrainingRunRecord Aborted(TrainingRunRecord run, int done)
{
    run.iterationsDone = done;
    return run;
}

// Only the closing lines depend on the runs here, so the simulator is left empty and the history
// has no markers.
std::vector<std::string> Closing(const std::vector<TrainingRunRecord>& runs)
{
    Simulator sim;
    return SummarizeMap(sim, "/datos/mapa.w", { runs, {}, {} }, {}, "24/12/2026").closing;
}

// Each case breaks one condition for repeating the map: no recorded run, starting weights that
// came from a file, weights and training with different seeds (7 and 8), parameters changed by
// hand, or a run stopped after 11 of 15 iterations. In the fourth case the second run has no
// weights seed either, but the run before it made its weights, so the reason given is the change.
TEST(PracticeReportSummary, SaysWhyAMapCannotBeMadeAgain)
{
    const struct
    {
        std::vector<TrainingRunRecord> runs;
        std::string reason;
    } cases[] = {
        { {}, "el fichero de pesos no guarda la semilla ni el calendario" },
        { { RunRecord(7, std::nullopt, false) }, "el mapa continúa un fichero de pesos de origen" },
        { { RunRecord(7, 8, false) }, "el reloj dio semillas distintas" },
        { { RunRecord(7, 7, false), RunRecord(9, std::nullopt, true) },
            "los parámetros se cambiaron a mano" },
        { { Aborted(RunRecord(7, 7, false), 11) },
            "el entrenamiento se abortó tras 11 iteraciones" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::vector<std::string> closing = Closing(c.runs);
        // The reason takes the place of the commands, so there is one closing line however many
        // runs there were.
        ASSERT_EQ(closing.size(), 1U);
        EXPECT_NE(closing[0].find("No se puede reproducir: " + c.reason), std::string::npos)
            << closing[0];
    }
}

// The commands form a chain: the first writes paso1.w, the second reads it, and the last writes
// the name of the reported map. Only the first gives the map size and the random limits, since a
// continued run takes its weights from the file. Lines are broken between options, so that no
// option is parted from its value.
TEST(PracticeReportSummary, GivesOneCommandPerRunWithEveryOptionBesideItsValue)
{
    const std::vector<std::string> closing =
        Closing({ RunRecord(7, 7, false), RunRecord(9, std::nullopt, false) });
    EXPECT_EQ(closing,
        (std::vector<std::string> {
            "nalvor-cli train colores.in --map 4x3 --radius 2 --learning-rate 0.3 \\\n"
            "    --iterations 15 --delta-iterations 10 --epsilon-iterations 12 --lower -0.05 \\\n"
            "    --upper 0.05 --seed 7 -o paso1.w",
            "nalvor-cli continue colores.in paso1.w --radius 2 --learning-rate 0.3 \\\n"
            "    --iterations 15 --delta-iterations 10 --epsilon-iterations 12 --seed 9 \\\n"
            "    -o mapa.w",
        }));
}

TEST(PracticeReportSummary, NamesNoWeightFileForAMapThatNoFileHolds)
{
    const test::TestFolder folder;
    Simulator sim;
    test::SetShape(sim.state, 3, 2, 2, 1);
    // More digits than the file keeps, so the comparison has to allow for the rounding done on
    // writing.
    sim.weightMap.weights[1][0][2][1] = 0.123456789F;
    sim.state.currentFile = (folder.Path() / "mapa.w").string();
    ASSERT_EQ(WriteWeights(sim), 0);
    EXPECT_TRUE(FileHoldsMap(sim, sim.state.currentFile)) << "the weights as the file rounds them";

    const std::string snapshot = sim.state.currentFile;
    // A change larger than that rounding, as further training would make, so the file no longer
    // holds this map.
    sim.weightMap.weights[0][0][0][0] += 0.001F;
    const struct
    {
        std::string path;
        const char* what;
    } absent[] = {
        { snapshot, "a map trained after its save" },
        { "", "no file named" },
        { (folder.Path() / "no_existe.w").string(), "a file that is not there" },
    };
    for (const auto& c : absent) {
        SCOPED_TRACE(c.what);
        // A missing file or an empty path must give a plain false, just as different weights do.
        EXPECT_FALSE(FileHoldsMap(sim, c.path));
    }

    const ReportFirstPage page = SummarizeMap(sim, "", {}, {}, "24/12/2026");
    const auto fact = std::find_if(page.facts.begin(), page.facts.end(),
        [](const auto& f) { return f.label == "Fichero de pesos"; });
    // The value is read through the iterator next, so the test must stop here if the fact was not
    // found.
    ASSERT_NE(fact, page.facts.end());
    EXPECT_EQ(fact->value, "ninguno: el mapa en memoria no se ha grabado");
    const std::vector<std::string> closing =
        SummarizeMap(sim, "", { { RunRecord(7, 7, false) }, {}, {} }, {}, "24/12/2026").closing;
    ASSERT_EQ(closing.size(), 1U);
    // Even with no weight file the command needs a name to write to, so it still ends in one.
    EXPECT_NE(closing[0].find("-o mapa.w"), std::string::npos) << closing[0];
}

// Collects the values under one label in page order, since a label is repeated when there are
// several parameter changes.
std::vector<std::string> FactValues(const ReportFirstPage& page, const std::string& label)
{
    std::vector<std::string> values;
    for (const ReportFact& fact : page.facts) {
        if (fact.label == label) {
            values.push_back(fact.value);
        }
    }
    return values;
}

TEST(PracticeReportSummary, GivesEachParameterChangeAsTheDialogWroteItsValues)
{
    // The dialog holds single floats: their widened doubles must not show their binary tails.
    ScheduleValues first { static_cast<double>(0.3F), static_cast<double>(2.79F), 150.0, 120.0,
        300 };
    // The values go rate, radius, iterations until eps, iterations until delta, total. The
    // report's text puts radius and delta first, so 0.05, 1.1, 90, 80 reads as radius 1.1, rate
    // 0.05, 80 until delta and 90 until eps. Mixing up the two orders would still give believable
    // text.
    ScheduleValues second { static_cast<double>(0.05F), static_cast<double>(1.1F), 90.0, 80.0,
        250 };
    const std::vector<CurveMarker> markers { { 6, first }, { 41, second } };
    Simulator sim;
    const ReportFirstPage page =
        SummarizeMap(sim, "", { { RunRecord(7, 7, true) }, {}, markers }, {}, "24/12/2026");
    EXPECT_EQ(FactValues(page, "Parámetros cambiados"),
        (std::vector<std::string> {
            "en la iteración 6: radio inicial 2.79, ritmo inicial 0.3, 120 iteraciones hasta "
            "delta = 1, 150 hasta eps = 0.01, 300 en total",
            "en la iteración 41: radio inicial 1.1, ritmo inicial 0.05, 80 iteraciones hasta "
            "delta = 1, 90 hasta eps = 0.01, 250 en total",
        }));
    EXPECT_EQ(page.markedIterations, (std::vector<int> { 6, 41 }));
    // The marker's own text has another layout, but it must show the same short numbers, 2.79 and
    // not 2.7899999.
    EXPECT_EQ(MarkerText(markers[0]),
        "Parámetros cambiados en la iteración 6:\nradio inicial 2.79, ritmo inicial 0.3\n"
        "iteraciones hasta delta = 1: 120\niteraciones hasta eps = 0.01: 150\n"
        "iteraciones hasta finalizar: 300");
    const ReportFirstPage unchanged =
        SummarizeMap(sim, "", { { RunRecord(7, 7, false) }, {}, {} }, {}, "24/12/2026");
    // A run without changes still gets the fact, with a single value of no.
    EXPECT_EQ(FactValues(unchanged, "Parámetros cambiados"), std::vector<std::string> { "no" });
}

// Pattern names appear only on the two displays that number the patterns, and only if the labels
// belong to the pattern file in memory. The second pattern has an empty name, so it is left out
// while the third keeps its number: 1 rojo, 3 azul.
TEST(PracticeReportPages, NameThePatternsOnThePagesThatNumberThem)
{
    auto sim = test::MakeSimulator(2, 2, 1, 1);
    SimulatorState& state = sim->state;
    state.patternCount = 3;
    state.inMemory.patternFile = "/datos/colores.in";
    sim->labels = { "/datos/colores_labels.txt", "/datos/colores.in", { "rojo", "", "azul" },
        { "largo", "ancho" } };
    const struct
    {
        const char* what;
        std::string labelsFor;
        std::vector<std::string> names;
    } cases[] = {
        { "the labels of the patterns in memory", "/datos/colores.in", { "1 rojo", "3 azul" } },
        { "the labels of other patterns", "/datos/otros.in", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the file the labels were made for changes between the cases. The component names on
        // the weight analysis page are expected in both.
        sim->labels.patternFile = c.labelsFor;
        int named = 0;
        for (const ReportDisplayPage& page : ReportDisplayPages(*sim, "")) {
            SCOPED_TRACE(page.title);
            const int mode = page.sim->state.displayMode;
            const bool numbersPatterns = mode == kDisplayAllPatterns || mode == kDisplayMaxActivity;
            const std::vector<std::string> components { "1 largo", "2 ancho" };
            EXPECT_EQ(page.patternNames,
                numbersPatterns                      ? c.names
                    : mode == kDisplayWeightAnalysis ? components
                                                     : std::vector<std::string> {});
            named += numbersPatterns ? 1 : 0;
        }
        // Counts the pages that number patterns, so that the loop cannot pass because such a page
        // is absent.
        EXPECT_EQ(named, 2);
    }
}

// After a run left unsaved the titles that name the weights name the starting ones, .0; each
// page says which map it shows, and that its title names another file when it does.
TEST(PracticeReportPages, SayUnderTheirTitleWhichMapTheyShow)
{
    // The path given to ReportDisplayPages says where the map is stored, while the titles take
    // their name from the file last chosen. In the unsaved case that path is empty and the title
    // still says colores.0, so the page has to explain the difference.
    auto sim = test::MakeSimulator(2, 2, 1, 1);
    SimulatorState& state = sim->state;
    state.patternCount = 1;
    state.patternFile = "/datos/colores.in";
    state.inMemory.patternFile = "/datos/colores.in";
    const struct
    {
        const char* what;
        std::string weightFile;
        std::string chosen;
        std::string shown;
        std::string titleNamesTheChosen;
    } cases[] = {
        { "unsaved", "", "/datos/colores.0", "Mapa mostrado: el mapa en memoria, no grabado",
            " (el título nombra el último fichero elegido, colores.0)" },
        { "saved", "/datos/colores.w", "/datos/colores.w",
            "Mapa mostrado: el del fichero colores.w", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.currentFile = c.chosen;
        // The chosen file is set both as the current one and as the one in memory, so the two
        // agree and only the saved path varies.
        state.inMemory.weightFile = c.chosen;
        int noted = 0;
        for (const ReportDisplayPage& page : ReportDisplayPages(*sim, c.weightFile)) {
            SCOPED_TRACE(page.title);
            // The training, activity and hit map titles name the patterns; the others the weights.
            const int mode = page.sim->state.displayMode;
            const bool namesWeights = mode == kDisplayWeightAnalysis || mode == kDisplayUMatrix;
            // The note about the title is added only where the title names the weights. It is
            // empty in the saved case, where title and map name the same file.
            EXPECT_EQ(page.mapShown, c.shown + (namesWeights ? c.titleNamesTheChosen : ""));
            noted += namesWeights ? 1 : 0;
        }
        // Makes sure that both the weight analysis and the U-matrix page were really among those
        // checked.
        EXPECT_EQ(noted, 2);
    }
}

} // namespace
} // namespace nalvor
