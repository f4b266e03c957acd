// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Checks the commands that start, stop and adjust training: a start from random weights, a start
// from a saved map, the abort, the refresh, the sound and the parameters. Each test queues the
// answers, runs the command on the shared simulator and compares the prompts, the state and
// sometimes the files written. No training step is run here: a start ends with a requested run,
// and the later tests set the run state and the iteration by hand. The helpers look at the type
// flags, a file's bytes and the length of a neuron's weights.
bool AllTypes(const SimulatorState& state, int flag)
{
    for (int enabled : state.typeEnabled) {
        if (enabled != flag) {
            return false;
        }
    }
    return true;
}

// Binary mode keeps line ends as they are, so two results are equal only if the bytes are. A file
// that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Euclidean length over all inputs of the neuron at x, y: weights 3 and 4 give 5. The shape comes
// from the state passed in, so the map may belong to another simulator, as the snapshot does,
// provided both have the same shape.
double NeuronLength(const WeightMap& map, const SimulatorState& state, int x, int y)
{
    double sum = 0.0;
    for (int col = 0; col < state.inputCols; ++col) {
        for (int row = 0; row < state.inputRows; ++row) {
            const double w = map.weights[col][row][x][y];
            sum += w * w;
        }
    }
    return std::sqrt(sum);
}

class RandomWeightsTraining : public CommandTest
{
};

TEST_F(RandomWeightsTraining, LoadsThePatternsAndWritesTheRandomWeightsBeforeNormalising)
{
    const std::string patterns = SamplePatterns("xor.in");
    ui.fileAnswers = { patterns };
    dialogs.randomWeightsAnswers = { true };
    RandomWeightsCommand(*sim, ui, dialogs);

    EXPECT_EQ(ui.events,
        Events({ "message: Seleccione el fichero de Patrones",
            "file: Entrenamiento: Selección de Patrones" }))
        << "no tone before this prompt, and no repaint";
    EXPECT_EQ(state.patternFile, patterns);
    // The snapshot's number takes the place of the extension: xor.in gives xor.0. The counter
    // already stands at the next number, 1.
    EXPECT_EQ(state.currentFile, PathInFolder("xor.0"));
    EXPECT_EQ(state.snapshotNumber, 1);
    EXPECT_EQ(state.runState, kRunRequested);
    EXPECT_EQ(state.displayMode, kDisplayNone);
    EXPECT_TRUE(AllTypes(state, 1));
    EXPECT_EQ(state.delta0, 10.0);
    EXPECT_EQ(state.totalIterations, 220);
    // The dialog works in float, and 0.4F widened to double is not the double 0.4, so the expected
    // value takes the same path. Whole numbers such as 10 and 200 are exact in both types and need
    // no cast.
    EXPECT_EQ(state.epsilon0, static_cast<double>(0.4F));
    EXPECT_EQ(state.epsilonIterations, 200.0);
    EXPECT_EQ(state.deltaIterations, 200.0);
    EXPECT_EQ(state.mapX, 10);
    EXPECT_EQ(state.mapY, 10);
    EXPECT_EQ(state.randomLow, static_cast<double>(-0.05F));
    EXPECT_EQ(state.randomHigh, static_cast<double>(0.05F));
    EXPECT_EQ(state.refreshEvery, 10);

    // The snapshot holds the raw random weights; memory holds them scaled to unit length.
    Simulator snapshot;
    // The file is read into a second simulator, since reading it into sim would replace the scaled
    // weights it is compared with.
    snapshot.state.currentFile = PathInFolder("xor.0");
    ASSERT_EQ(ReadWeights(snapshot), 0);
    for (int x = 0; x < state.mapX; ++x) {
        for (int y = 0; y < state.mapY; ++y) {
            const double raw = NeuronLength(snapshot.weightMap, state, x, y);
            // Two inputs of at most 0.05 each give a length of at most 0.05 * sqrt(2), about
            // 0.071. Weights saved after scaling would have length 1 and fail here.
            EXPECT_LE(raw, 0.05 * std::sqrt(2.0) + 1e-6);
            EXPECT_NEAR(NeuronLength(sim->weightMap, state, x, y), 1.0, 1e-5);
            for (int col = 0; col < state.inputCols; ++col) {
                // Dividing by the raw length must give the weight in memory: a raw pair 0.03 and
                // -0.04 has length 0.05 and becomes 0.6 and -0.8. This shows that both sets come
                // from the same random draw.
                EXPECT_NEAR(snapshot.weightMap.weights[col][0][x][y] / raw,
                    sim->weightMap.weights[col][0][x][y], 1e-4);
            }
        }
    }
}

TEST_F(RandomWeightsTraining, NumbersTheSnapshotsOfEachNewStart)
{
    // One file for three starts: the patterns stay in memory, and a second file dialog would fail
    // for want of an answer.
    ui.fileAnswers = { SamplePatterns("xor.in") };
    dialogs.randomWeightsAnswers = { true, true, true };
    RandomWeightsCommand(*sim, ui, dialogs);
    ASSERT_TRUE(std::filesystem::exists(folder / "xor.0"));

    // The start left the run requested. It is made a running one, then aborted, to show that an
    // abort does not set the snapshot counter back.
    state.runState = kRunTraining;
    state.iteration = 50;
    AbortCommand(*sim, ui, dialogs);
    ui.events.clear();
    RandomWeightsCommand(*sim, ui, dialogs);
    EXPECT_TRUE(ui.events.empty()) << "patterns in memory: no prompt and no file dialog";
    EXPECT_TRUE(std::filesystem::exists(folder / "xor.1"));
    EXPECT_EQ(state.currentFile, PathInFolder("xor.1"));

    // The end of a normal run sets the counter back, so the next start writes number 0 again.
    state.snapshotNumber = 0;
    // Removed so that finding xor.0 afterwards proves that it was written again and is not the
    // file of the first start.
    std::filesystem::remove(folder / "xor.0");
    RandomWeightsCommand(*sim, ui, dialogs);
    EXPECT_TRUE(std::filesystem::exists(folder / "xor.0"));
}

TEST_F(RandomWeightsTraining, TheSnapshotNeverReplacesItsOwnPatternFile)
{
    // The pattern file bears the very name the first snapshot would get.
    const std::string patterns = PathInFolder("xor.0");
    std::filesystem::copy_file(SamplePatterns("xor.in"), patterns);
    const std::string before = FileText(patterns);
    ui.fileAnswers = { patterns };
    dialogs.randomWeightsAnswers = { true };
    RandomWeightsCommand(*sim, ui, dialogs);
    EXPECT_EQ(FileText(patterns), before);
    // Number 0 is skipped, not reused: the snapshot goes to xor.1 and the counter moves on to 2.
    EXPECT_EQ(state.currentFile, PathInFolder("xor.1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "xor.1"));
    EXPECT_EQ(state.snapshotNumber, 2);
}

TEST_F(RandomWeightsTraining, CopiesTheConfirmedValuesWidenedAndTheTotalTruncated)
{
    ui.fileAnswers = { SamplePatterns("xor.in") };
    dialogs.randomWeightsAnswers = { true };
    // The script applies this edit only when the dialog is confirmed, and to the values the
    // command passed in, as a user's typing would.
    dialogs.editRandomWeights = [](RandomWeightsValues& values) {
        values.radius = 3.3F;
        values.totalIterations = 220.7F;
        values.learningRate = 0.01F;
        values.deltaIterations = 17.5F;
        values.epsilonIterations = 1000.0F;
        values.lowerLimit = -0.99F;
        values.upperLimit = 0.99F;
        values.neuronsX = 20;
        values.neuronsY = 3;
        values.refreshEvery = 1;
    };
    RandomWeightsCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.delta0, static_cast<double>(3.3F));
    // 220.7 loses its fraction and is not rounded to 221.
    EXPECT_EQ(state.totalIterations, 220);
    EXPECT_EQ(state.epsilon0, static_cast<double>(0.01F));
    // 17.5 is exact in binary, so it needs no cast, unlike 3.3F or 0.01F.
    EXPECT_EQ(state.deltaIterations, 17.5);
    EXPECT_EQ(state.epsilonIterations, 1000.0);
    EXPECT_EQ(state.randomLow, static_cast<double>(-0.99F));
    EXPECT_EQ(state.randomHigh, static_cast<double>(0.99F));
    EXPECT_EQ(state.mapX, 20);
    EXPECT_EQ(state.mapY, 3);
    EXPECT_EQ(state.refreshEvery, 1);
}

TEST_F(RandomWeightsTraining, StopsAtACancelOrAFileError)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> file;
        bool confirmed;
        Events events;
    };
    // The cases stop one step later each time: no file chosen, a file that cannot be read,
    // patterns read but the parameters cancelled. None may request a run.
    const Case cases[] = {
        { "file cancelled", std::nullopt, true,
            { "message: Seleccione el fichero de Patrones",
                "file: Entrenamiento: Selección de Patrones" } },
        { "missing file", "missing.in", true,
            { "message: Seleccione el fichero de Patrones",
                "file: Entrenamiento: Selección de Patrones",
                "message: El fichero de datos no existe" } },
        { "dialog cancelled", "xor.in", false,
            { "message: Seleccione el fichero de Patrones",
                "file: Entrenamiento: Selección de Patrones" } },
    };
    const std::string patterns = SamplePatterns("xor.in");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        ui.events.clear();
        ui.fileAnswers = { c.file ? std::optional(PathInFolder(*c.file)) : std::nullopt };
        dialogs.opened.clear();
        dialogs.randomWeightsAnswers = { c.confirmed };
        RandomWeightsCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        // The parameters are asked for only once patterns are in memory, so the first two cases
        // open no dialog and the third opens one.
        EXPECT_EQ(dialogs.opened.size(), state.patternsLoaded != 0 ? 1U : 0U);
        EXPECT_EQ(state.runState, kRunIdle);
        EXPECT_EQ(state.weightsLoaded, 0);
        // The missing file has been reported by its message, and the error does not linger in the
        // state.
        EXPECT_EQ(state.lastError, 0);
        EXPECT_TRUE(AllTypes(state, 0));
        // The snapshot must not be written before the parameters are confirmed, or a cancel would
        // leave a file behind.
        EXPECT_FALSE(std::filesystem::exists(folder / "xor.0"));
        // A case that stops before the dialog leaves its answer unused.
        dialogs.randomWeightsAnswers.clear();
    }
}

class TrainedFileTraining : public CommandTest
{
protected:
    // A weight file as the end of a run saves it: both iteration counts 0.
    std::string FinishedMap()
    {
        Simulator trained;
        // A 3 x 2 map for 2 x 1 inputs. The inputs must agree with those of xor.in, with which the
        // test below combines this file.
        test::SetShape(trained.state, 3, 2, 2, 1);
        trained.state.epsilon = 0.05;
        trained.state.delta = 1.5;
        trained.state.epsilonIterations = 0.0;
        trained.state.deltaIterations = 0.0;
        trained.state.currentFile = PathInFolder("fin.w");
        EXPECT_EQ(WriteWeights(trained), 0);
        return trained.state.currentFile;
    }
};

TEST_F(TrainedFileTraining, OffersTheCountsOfTheFileAndStartsWithTheConfirmedOnes)
{
    const std::string patterns = SamplePatterns("xor.in");
    const std::string weights = FinishedMap();
    // The answers are used in order: the command asks for the patterns first, then for the
    // weights.
    ui.fileAnswers = { patterns, weights };
    dialogs.pretrainedAnswers = { true };
    dialogs.editPretrained = [](PretrainedMapValues& values) {
        values.deltaIterations = 100.0F;
        values.epsilonIterations = 90.0F;
        values.totalIterations = 120.9F;
        values.refreshEvery = 5;
    };
    TrainedFileCommand(*sim, ui, dialogs);

    EXPECT_EQ(ui.events,
        Events({ "tone 200 200", "message: Seleccione el fichero de Patrones",
            "file: Entrenamiento: Selección de Patrones", "tone 200 200",
            "message: Seleccione el fichero de Pesos",
            "file: Entrenamiento: Selección de Pesos" }));
    ASSERT_EQ(dialogs.pretrainedShown.size(), 1U);
    // The script copies the values before it applies the edit, so this is what the command offered
    // and not what was confirmed.
    const PretrainedMapValues& shown = dialogs.pretrainedShown[0];
    EXPECT_EQ(shown.deltaIterations, 0.0F);
    // The offered total is 20 although both counts in the file are 0, so a finished map does not
    // come up with an empty run.
    EXPECT_EQ(shown.totalIterations, 20.0F);
    EXPECT_EQ(shown.epsilonIterations, 0.0F);
    EXPECT_EQ(shown.refreshEvery, 10);
    // The rate and radius offered are the ones the map was saved with, its epsilon and delta at
    // the end of its run.
    EXPECT_EQ(shown.learningRate, 0.05F);
    EXPECT_EQ(shown.radius, 1.5F);

    EXPECT_EQ(state.patternFile, patterns);
    EXPECT_EQ(state.currentFile, weights);
    EXPECT_EQ(state.deltaIterations, 100.0);
    EXPECT_EQ(state.epsilonIterations, 90.0);
    EXPECT_EQ(state.totalIterations, 120);
    EXPECT_EQ(state.refreshEvery, 5);
    // The file's 0.05 passes through the dialog's float even though nobody edited it, hence the
    // cast; 1.5 is exact and survives unchanged.
    EXPECT_EQ(state.epsilon0, static_cast<double>(0.05F));
    EXPECT_EQ(state.delta0, 1.5);
    EXPECT_EQ(state.runState, kRunRequested);
    EXPECT_EQ(state.recomputeOnPaint, 1);
    EXPECT_EQ(state.displayMode, kDisplayNone);
    EXPECT_TRUE(AllTypes(state, 1));
}

TEST_F(TrainedFileTraining, AsksForTheWeightsEveryTimeAndStopsAtACancelOrAnError)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> weights;
        bool confirmed;
        std::size_t dialogsOpened;
        Events events;
    };
    // The full list of prompts when patterns are in memory: nothing about patterns, but the
    // weights are asked for even though some are loaded.
    const Events asked = { "tone 200 200", "message: Seleccione el fichero de Pesos",
        "file: Entrenamiento: Selección de Pesos" };
    Events missing = asked;
    missing.emplace_back("message: El fichero de pesos no existe");
    const Case cases[] = {
        { "file cancelled", std::nullopt, true, 0, asked },
        { "missing file", PathInFolder("missing.w"), true, 0, missing },
        { "dialog cancelled", FinishedMap(), false, 1, asked },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        // Both flags are set by hand without reading a file. The first makes the command skip the
        // pattern dialog; the second would let it skip the weights if it reused those in memory.
        state.patternsLoaded = 1;
        state.weightsLoaded = 1;
        ui.events.clear();
        ui.fileAnswers = { c.weights };
        dialogs.pretrainedShown.clear();
        dialogs.pretrainedAnswers = { c.confirmed };
        TrainedFileCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        // Only the third case reads a file, so only there are parameters offered.
        EXPECT_EQ(dialogs.pretrainedShown.size(), c.dialogsOpened);
        EXPECT_EQ(state.runState, kRunIdle);
        EXPECT_EQ(state.recomputeOnPaint, 0);
        EXPECT_EQ(state.lastError, 0);
        // In the cancelled case the file's counts of 0 were read and a shorter total was offered,
        // but the total in the state stays at 220 until the dialog is confirmed.
        EXPECT_EQ(state.totalIterations, 220);
        dialogs.pretrainedAnswers.clear();
    }
}

class TrainingControl : public CommandTest
{
};

TEST_F(TrainingControl, AbortLeavesTheIterationsStillToGo)
{
    struct Case
    {
        const char* name;
        int runState;
        double iteration;
        double countsAfter;
    };
    // A fresh state has counts of 200 and a total of 220. At iteration 50 there are 200 - 50 = 150
    // to go. A run only requested has done nothing, so its iteration of 220 is not subtracted and
    // 200 remain. At 210 the difference would be -10, and the count stops at 0.
    const Case cases[] = {
        { "at 50 of 220", kRunTraining, 50.0, 150.0 },
        { "before the run started", kRunRequested, 220.0, 200.0 },
        { "past the end of the schedule", kRunTraining, 210.0, 0.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        ui.events.clear();
        state.runState = c.runState;
        state.iteration = c.iteration;
        state.displayMode = kDisplayTraining;
        AbortCommand(*sim, ui, dialogs);
        EXPECT_EQ(state.deltaIterations, c.countsAfter);
        EXPECT_EQ(state.epsilonIterations, c.countsAfter);
        // The iterations done are already taken off the counts, so the iteration goes back to 0;
        // kept, it would be subtracted again by a later abort.
        EXPECT_EQ(state.iteration, 0.0);
        EXPECT_EQ(state.runState, kRunIdle);
        // Aborting training keeps the view, whereas ending a recall, in the next test, changes it.
        EXPECT_EQ(state.displayMode, kDisplayTraining);
        EXPECT_EQ(ui.events,
            Events({ "tone 200 200", "message: Abortando el proceso de aprendizaje..." }));
    }
}

TEST_F(TrainingControl, AbortEndsAPatternByPatternRecallQuietly)
{
    // The same command in the recall state takes another path: it resets the position among the
    // patterns and returns to the training display.
    state.runState = kRunRecall;
    state.currentPattern = 3;
    state.recallAtLast = 1;
    state.iteration = 40.0;
    AbortCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.currentPattern, 0);
    EXPECT_EQ(state.recallAtLast, 0);
    EXPECT_EQ(state.displayMode, kDisplayTraining);
    EXPECT_EQ(state.runState, kRunIdle);
    // A recall uses up no training, so the count stays at 200 and the iteration at 40, where the
    // training path would have left 160 and 0.
    EXPECT_EQ(state.deltaIterations, 200.0);
    EXPECT_EQ(state.iteration, 40.0);
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(TrainingControl, RefreshEnablesEveryTypeAndShowsTheEvaluatedMap)
{
    ui.fileAnswers = { SamplePatterns("xor.in") };
    ReadPatternsCommand(*sim, ui, dialogs);
    ui.events.clear();
    // Set after the patterns are read, because reading them is not available while training runs.
    state.runState = kRunTraining;
    RefreshCommand(*sim, ui, dialogs);
    EXPECT_TRUE(AllTypes(state, 1));
    // The command evaluates the patterns itself, so the repaint finds valid winners. The run state
    // checked below shows that training is not interrupted.
    EXPECT_EQ(sim->results.winnersValid, 1);
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(state.runState, kRunTraining);
    EXPECT_EQ(ui.events, Events({ "repaint" }));
}

TEST_F(TrainingControl, SoundTogglesTheTickOnly)
{
    SoundCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.beepEnabled, 1);
    SoundCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.beepEnabled, 0);
    // Switching the sound makes no sound of its own and asks for no repaint.
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(TrainingControl, ParametersShowTheCurrentScheduleAndCopyTheConfirmedOne)
{
    state.runState = kRunTraining;
    state.iteration = 30.0;
    state.deltaIterations = 150.0;
    state.epsilonIterations = 140.0;
    state.totalIterations = 170;
    state.refreshEvery = 7;
    // The current rate and radius differ from the starting ones, so the test can tell which of
    // them the dialog is given.
    state.epsilon = 0.3;
    state.delta = 5.25;
    // The first call is cancelled and the second confirmed. The edit below is applied in the
    // second only, though both calls record what they were shown.
    dialogs.pretrainedAnswers = { false, true };
    dialogs.editPretrained = [](PretrainedMapValues& values) {
        values.totalIterations = 99.9F;
        values.learningRate = 0.5F;
    };

    ParametersOrNextCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.totalIterations, 170) << "cancelled: nothing copied";
    // Compared with the double 0.4, without a cast: had the cancelled values been copied, the rate
    // would have come through float and would not match.
    EXPECT_EQ(state.epsilon0, 0.4);

    ParametersOrNextCommand(*sim, ui, dialogs);
    ASSERT_EQ(dialogs.pretrainedShown.size(), 2U);
    // Index 1 is the confirmed call. It was offered the same schedule as before, since the
    // cancelled one changed nothing.
    const PretrainedMapValues& shown = dialogs.pretrainedShown[1];
    EXPECT_EQ(shown.deltaIterations, 150.0F);
    EXPECT_EQ(shown.totalIterations, 170.0F);
    EXPECT_EQ(shown.epsilonIterations, 140.0F);
    EXPECT_EQ(shown.refreshEvery, 7);
    EXPECT_EQ(shown.learningRate, 0.3F);
    EXPECT_EQ(shown.radius, 5.25F);
    // 99.9 is truncated to 99, as at a start from random weights.
    EXPECT_EQ(state.totalIterations, 99);
    EXPECT_EQ(state.epsilon0, 0.5);
    // The radius was not edited, so the current delta that was offered becomes the new starting
    // one.
    EXPECT_EQ(state.delta0, 5.25);
    EXPECT_EQ(state.epsilon, 0.3) << "the current rate follows the schedule at the next step";
    EXPECT_EQ(state.iteration, 30.0);
    EXPECT_EQ(state.runState, kRunTraining);
    EXPECT_TRUE(ui.events.empty());
}

} // namespace
} // namespace nalvor
