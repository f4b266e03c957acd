// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "commands/report/practice_report.h"
#include "commands/run/learning_curve_log.h"
#include "commands/run/run_cycle.h"

#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;

// A map trained in the window on colores.in and saved as c.w, then what the student does next,
// and what the report says of the map in memory.
class ReportFiles : public CommandTest
{
protected:
    // Restart runs here as well, so ui.training already points at a log before the first command
    // of a test, and later cases begin from the same state as the first.
    ReportFiles() { Restart(); }

    // A new window: nothing in memory, no curve.
    void Restart()
    {
        *sim = Simulator {};
        // The log that ui.training pointed to dies with this assignment, so the next line must
        // follow before any command runs. The simulator above is assigned in place instead, which
        // keeps its address valid for whatever refers to it.
        log = std::make_unique<LearningCurveLog>();
        ui.training = log.get();
    }

    // Asks for a run through the random weights command, with the dialog answers prepared
    // beforehand, then steps the run cycle until it rests. The last step opens the save dialog,
    // whose answer is savedAs.
    void TrainAndSave(const std::string& patterns, const std::string& savedAs)
    {
        // Assigned, not appended, so that no answer left from an earlier case is taken for the
        // pattern file.
        ui.fileAnswers = { patterns };
        dialogs.randomWeightsAnswers.push_back(true);
        // The 3 x 3 set here is what the closing command line of the report must repeat as --map
        // 3x3.
        dialogs.editRandomWeights = [](RandomWeightsValues& values) {
            values.totalIterations = 6.0F;
            values.neuronsX = 3;
            values.neuronsY = 3;
        };
        RandomWeightsCommand(*sim, ui, dialogs);
        ASSERT_EQ(state.runState, kRunRequested);
        ui.fileAnswers.push_back(savedAs);
        // Six iterations need 7 steps: one to start and six to train, the sixth also ending the
        // run. The bound of 100 only stops a cycle that never rests.
        for (int step = 0; state.runState != kRunIdle; ++step) {
            ASSERT_LT(step, 100);
            RunCycleStep(*sim, ui);
        }
    }

    // Takes the first fact with that label. An absent one gives a marker text with the label in
    // it, so that a test can expect the absence and a failed comparison shows which fact was
    // missing.
    std::string Fact(const ReportFirstPage& page, const std::string& label) const
    {
        for (const ReportFact& fact : page.facts) {
            if (fact.label == label) {
                return fact.value;
            }
        }
        return "(no fact " + label + ")";
    }

    // Builds the page as it stands at the moment of the call, so a test can ask again after each
    // command. The weight file comes from what KnownOfMap finds in the simulator and the log, not
    // from a name the test hands over.
    ReportFirstPage Report()
    {
        const MapKnowledge known = KnownOfMap(*sim, *log);
        return SummarizeMap(*sim, known.weightFile, known.history, {}, "25/12/2026");
    }

    std::unique_ptr<LearningCurveLog> log;
};

// Each case trains and saves a map afresh, runs one command with one file answer, and reads the
// report. A refused file must leave every fact as it was; an accepted one may change only what it
// replaced.
TEST_F(ReportFiles, NameWhatIsInMemoryWhateverTheDialogsLastChose)
{
    const std::string colores = SamplePatterns("colores.in");
    const std::string saved = PathInFolder("c.w");
    const std::string damaged = PathInFolder("roto.in");
    // The second row stops after two numbers where the first has four, so the reading fails after
    // a good beginning. The temporary stream closes at the end of the statement, before a command
    // opens the file.
    std::ofstream(damaged) << "3 1 24\n0.1 0.2 0.3 0\n0.4 0.5\n";
    const std::string other = PathInFolder("otros.in");
    // The same bytes under another name: shape and values still fit the trained map, yet the
    // report must give the new name and no longer vouch for the seed.
    std::filesystem::copy_file(colores, other);

    using Command = void (*)(Simulator&, ShellUi&, ParameterDialogs&);
    // The answer goes to the file dialog; patterns and seed are what the report must then say.
    const struct
    {
        const char* what;
        Command command;
        std::string answer;
        std::string patterns;
        std::string seed;
    } cases[] = {
        { "the saved map read back", ReadWeightsCommand, saved, "colores.in", "4321" },
        { "a pattern file that is not there", ReadPatternsCommand, PathInFolder("noexiste.in"),
            "colores.in", "4321" },
        { "a damaged pattern file", ReadPatternsCommand, damaged, "colores.in", "4321" },
        { "the same pattern file again", ReadPatternsCommand, colores, "colores.in", "4321" },
        { "other patterns of the same shape", ReadPatternsCommand, other, "otros.in",
            "desconocida" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Set before training, because the start step of the run seeds the generator from ui.seed.
        ui.seed = 4321;
        TrainAndSave(colores, saved);
        ui.events.clear();
        ui.fileAnswers = { c.answer };
        c.command(*sim, ui, dialogs);
        // Holds for the refused files too: a failed reading must not cost the student the map in
        // memory.
        EXPECT_EQ(state.weightsLoaded, 1);

        const ReportFirstPage page = Report();
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the rest of the text free.
        EXPECT_EQ(
            Fact(page, "Fichero de patrones").rfind(c.patterns + ": entradas de 3 x 1", 0), 0U)
            << Fact(page, "Fichero de patrones");
        EXPECT_EQ(Fact(page, "Fichero de pesos"), "c.w");
        EXPECT_EQ(Fact(page, "Semilla"), c.seed);
        // The command that repeats the run is checked only where the seed is known; with other
        // patterns in memory it is not expected here.
        if (c.seed != "desconocida") {
            ASSERT_FALSE(page.closing.empty());
            EXPECT_EQ(page.closing[0].rfind("nalvor-cli train colores.in --map 3x3", 0), 0U)
                << page.closing[0];
        }
    }
}

// The first half fixes that the name is reported after a save, so that its absence after the
// second run can only come from the further training.
TEST_F(ReportFiles, NameNoWeightFileOnceTrainingHasChangedTheMap)
{
    const std::string colores = SamplePatterns("colores.in");
    TrainAndSave(colores, PathInFolder("c.w"));
    EXPECT_EQ(Fact(Report(), "Fichero de pesos"), "c.w");

    // A second run whose save is cancelled: the map in memory is in no file, and the chosen
    // name of the last dialog does not make it so.
    ui.fileAnswers = { PathInFolder("c.w") };
    dialogs.pretrainedAnswers.push_back(true);
    dialogs.editPretrained = [](PretrainedMapValues& values) {
        values.totalIterations = 4.0F;
        values.deltaIterations = 4.0F;
        values.epsilonIterations = 4.0F;
    };
    // Starts from the map in c.w and asks for four more iterations; the steps below carry them
    // out.
    TrainedFileCommand(*sim, ui, dialogs);
    ASSERT_EQ(state.runState, kRunRequested);
    // An empty answer is a cancelled dialog; it is met when the run ends and offers to save.
    ui.fileAnswers.push_back(std::nullopt);
    for (int step = 0; state.runState != kRunIdle; ++step) {
        ASSERT_LT(step, 100);
        RunCycleStep(*sim, ui);
    }
    // The state still holds the path of c.w, which is why the report cannot take the weight file
    // from there.
    EXPECT_EQ(state.currentFile, PathInFolder("c.w"));
    EXPECT_EQ(Fact(Report(), "Fichero de pesos"), "ninguno: el mapa en memoria no se ha grabado");
}

// Follows the labels through three readings: a weight file and a refused pattern file leave them
// in place, and accepted patterns under another name drop them.
TEST_F(ReportFiles, NameTheLabelsOnlyOfThePatternsInMemory)
{
    const std::string colores = SamplePatterns("colores.in");
    std::filesystem::copy_file(
        std::filesystem::path(NALVOR_SOURCE_DIR) / "dat" / "colores_labels.txt",
        folder / "colores_labels.txt");
    TrainAndSave(colores, PathInFolder("c.w"));
    // The weight dialog puts its path into patternFile: the labels are still those of
    // colores.in, and a refused pattern file keeps them.
    ui.fileAnswers = { PathInFolder("c.w") };
    ReadWeightsCommand(*sim, ui, dialogs);
    ui.fileAnswers = { PathInFolder("colores_labels.txt") };
    PatternLabelsCommand(*sim, ui, dialogs);
    // The proposal is built from colores.in, although c.w was the file chosen last.
    EXPECT_EQ(ui.proposedNames.back(), PathInFolder("colores_labels.txt"));
    ui.fileAnswers = { PathInFolder("noexiste.in") };
    ReadPatternsCommand(*sim, ui, dialogs);
    EXPECT_EQ(Fact(Report(), "Fichero de etiquetas"), "colores_labels.txt");

    const std::string other = PathInFolder("otros.in");
    // Even an exact copy counts as other patterns, so the label fact must vanish and Fact returns
    // its marker.
    std::filesystem::copy_file(colores, other);
    ui.fileAnswers = { other };
    ReadPatternsCommand(*sim, ui, dialogs);
    EXPECT_EQ(Fact(Report(), "Fichero de etiquetas"), "(no fact Fichero de etiquetas)");
}

} // namespace
} // namespace nalvor
