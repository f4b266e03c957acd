// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"

#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Drives the recall and weight analysis commands with queued answers for files, formats and
// factors, and compares the recorded events and the resulting state. A recall makes sure of its
// patterns, then of its weights, and then asks for the format: 0 shows all patterns, 1 goes
// pattern by pattern, 2 shows the maximum activity. Pattern by pattern, it stays in kRunRecall and
// the next-pattern command moves it on; the other formats finish at once and leave the work to the
// paint through recomputeOnPaint.
class RecallCommands : public CommandTest
{
protected:
    // Loads a pattern file of the given number of two-component patterns, one per type.
    void LoadPatterns(int count)
    {
        // The header holds the input columns, the input rows and the number of patterns. Each line
        // then gives the type and two components, so p = 2 writes "2 0 2".
        const std::string path = PathInFolder("patrones.in");
        std::ofstream file(path);
        file << "2 1 " << count << "\n";
        for (int p = 0; p < count; ++p) {
            file << p << " " << p % 2 << " " << p % 3 << "\n";
        }
        file << "0\n";
        // The stream is buffered, so it has to be closed before the command opens the same file.
        file.close();
        ui.fileAnswers = { path };
        ReadPatternsCommand(*sim, ui, dialogs);
        ASSERT_EQ(state.patternsLoaded, 1);
        ASSERT_EQ(state.patternCount, count);
        // Drops the event of the dialog used here, so that a test sees just the events of its own
        // commands.
        ui.events.clear();
    }

    // One command serves two purposes: during a recall it goes to the next pattern instead of
    // opening the training parameters.
    void NextPattern() { ParametersOrNextCommand(*sim, ui, dialogs); }
};

TEST_F(RecallCommands, PatternByPatternStepsThroughEveryPatternAndEndsOnTheThirdUse)
{
    LoadPatterns(3);
    state.weightsLoaded = 1;
    dialogs.formatAnswers = { 1 };
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events, Events({ "repaint" })) << "weights in memory: no file is asked for";
    EXPECT_EQ(state.currentPattern, 0);
    EXPECT_EQ(state.runState, kRunRecall);
    EXPECT_EQ(state.displayMode, kDisplayPatternRecall);
    EXPECT_EQ(state.recomputeOnPaint, 1);

    struct Step
    {
        int currentPattern;
        int recallAtLast;
        int runState;
        int displayMode;
    };
    // With three patterns the recall starts on 0. The first use goes to 1, the second to 2 and
    // sets recallAtLast, and the third finds the flag set, clears it and ends the recall on the
    // view of all patterns.
    const Step steps[] = {
        { 1, 0, kRunRecall, kDisplayPatternRecall },
        { 2, 1, kRunRecall, kDisplayPatternRecall },
        { 2, 0, kRunIdle, kDisplayAllPatterns },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.currentPattern);
        ui.events.clear();
        NextPattern();
        EXPECT_EQ(state.currentPattern, step.currentPattern);
        EXPECT_EQ(state.recallAtLast, step.recallAtLast);
        EXPECT_EQ(state.runState, step.runState);
        EXPECT_EQ(state.displayMode, step.displayMode);
        EXPECT_EQ(ui.events, Events({ "repaint" }));
        EXPECT_TRUE(dialogs.pretrainedShown.empty()) << "no parameter dialog during a recall";
    }
}

TEST_F(RecallCommands, ASinglePatternTakesTwoUsesAndAnAbortedRecallStartsAfresh)
{
    LoadPatterns(1);
    state.weightsLoaded = 1;
    dialogs.formatAnswers = { 1, 1 };
    RecallCommand(*sim, ui, dialogs);
    // Pattern 0 is already the last one, so this use does not move; it sets recallAtLast, and a
    // second use would end the recall.
    NextPattern();
    EXPECT_EQ(state.recallAtLast, 1);
    EXPECT_EQ(state.runState, kRunRecall);
    // Aborts while recallAtLast is set. If the flag outlived the abort, the first use in the next
    // recall would end it at once.
    AbortCommand(*sim, ui, dialogs);

    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.currentPattern, 0);
    NextPattern();
    EXPECT_EQ(state.runState, kRunRecall) << "the first use shows the last pattern";
    NextPattern();
    EXPECT_EQ(state.runState, kRunIdle);
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
}

TEST_F(RecallCommands, PatternByPatternWithoutPatternsShowsTheWholeMapInstead)
{
    LoadPatterns(0);
    state.weightsLoaded = 1;
    dialogs.formatAnswers = { 1 };
    // There is no pattern to step through, so the format chosen as 1 ends in the same view as
    // format 0, and the run state never stays in recall.
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.runState, kRunIdle);
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(state.recomputeOnPaint, 1);
    // The position is -1 and not 0, because no pattern was selected.
    EXPECT_EQ(state.currentPattern, -1);
    EXPECT_EQ(ui.events, Events({ "repaint" }));
}

TEST_F(RecallCommands, PatternByPatternReadsTheChosenWeightsAndStaysIdleWhenTheyAreMissing)
{
    LoadPatterns(3);
    dialogs.formatAnswers = { 1 };
    // No weights are in memory, so the command asks for a file. Going pattern by pattern needs
    // them at once, so the missing file is reported here and no repaint follows.
    ui.fileAnswers = { PathInFolder("missing.w") };
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events,
        Events({ "tone 200 200", "message: Seleccione el fichero de Pesos",
            "file: Recuerdo: Selección de Pesos", "message: El fichero de pesos no existe" }));
    EXPECT_EQ(state.displayMode, kDisplayFailed);
    EXPECT_EQ(state.runState, kRunIdle);
    EXPECT_EQ(state.lastError, 0);
    EXPECT_EQ(state.currentFile, PathInFolder("missing.w"));
    // A failed read of the weights replaces currentFile but leaves the name shown for the
    // patterns.
    EXPECT_EQ(state.patternFile, PathInFolder("patrones.in"));
}

TEST_F(RecallCommands, AllPatternsLeavesTheWeightsToBeReadByThePaint)
{
    LoadPatterns(3);
    dialogs.formatAnswers = { 0 };
    // The file does not exist, yet no message is expected: this format only notes the path in
    // currentFile and requests a repaint, and weightsLoaded stays 0.
    ui.fileAnswers = { PathInFolder("missing.w") };
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events,
        Events({ "tone 200 200", "message: Seleccione el fichero de Pesos",
            "file: Recuerdo: Selección de Pesos", "repaint" }));
    EXPECT_EQ(state.weightsLoaded, 0);
    EXPECT_EQ(state.currentFile, PathInFolder("missing.w"));
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(state.recomputeOnPaint, 1);
    EXPECT_EQ(state.runState, kRunIdle);
    // Once a format is accepted every type is switched on; the next test shows them all off when
    // the recall ends earlier.
    for (int type = 0; type < kTypeFlagCount; ++type) {
        EXPECT_EQ(state.typeEnabled[type], 1);
    }
}

TEST_F(RecallCommands, ARecallEndedBeforeItsFormatLeavesEveryTypeDisabled)
{
    struct Case
    {
        const char* name;
        bool patternsLoaded;
        std::deque<std::optional<std::string>> files;
        std::deque<std::optional<int>> format;
        Events events;
        int displayMode;
    };
    // The cases stop the recall one step later each time. A cancel keeps the view that was there,
    // while a file that cannot be read sets kDisplayFailed. In the last case fin.w does not exist
    // either, but the format is asked for before the file is read, so no message reports it.
    const Case cases[] = {
        { "patterns file cancelled", false, { std::nullopt }, {},
            { "tone 200 200", "message: Seleccione el fichero de Patrones",
                "file: Recuerdo: Selección de Patrones" },
            kDisplayTraining },
        { "patterns file missing", false, { PathInFolder("missing.in") }, {},
            { "tone 200 200", "message: Seleccione el fichero de Patrones",
                "file: Recuerdo: Selección de Patrones", "message: El fichero de datos no existe" },
            kDisplayFailed },
        { "weights file cancelled", true, { std::nullopt }, {},
            { "tone 200 200", "message: Seleccione el fichero de Pesos",
                "file: Recuerdo: Selección de Pesos" },
            kDisplayTraining },
        { "format cancelled", true, { PathInFolder("fin.w") }, { std::nullopt },
            { "tone 200 200", "message: Seleccione el fichero de Pesos",
                "file: Recuerdo: Selección de Pesos" },
            kDisplayTraining },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        // This has to come before the queues and events are set, because LoadPatterns uses the
        // same file queue and clears the events itself.
        if (c.patternsLoaded) {
            LoadPatterns(2);
        }
        // All flags start at 1, so the zeros checked below must have been written by the command.
        state.typeEnabled.fill(1);
        state.displayMode = kDisplayTraining;
        ui.events.clear();
        ui.fileAnswers = c.files;
        dialogs.formatAnswers = c.format;
        RecallCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(state.displayMode, c.displayMode);
        EXPECT_EQ(state.lastError, 0);
        EXPECT_EQ(state.runState, kRunIdle);
        for (int type = 0; type < kTypeFlagCount; ++type) {
            EXPECT_EQ(state.typeEnabled[type], 0);
        }
        // Shows that the format dialog was reached in the last case; the other cases queue no
        // answer for it.
        EXPECT_TRUE(dialogs.formatAnswers.empty());
    }
}

TEST_F(RecallCommands, MaximumActivityKeepsTheComputedActivityForAnUnchangedFactor)
{
    struct Case
    {
        const char* name;
        std::optional<int> format;
        std::optional<float> discrimination;
        double discriminationAfter;
        int activityValid;
        int displayMode;
    };
    // The factor starts at 0.125, which float and double both hold exactly, so entering it again
    // counts as unchanged. 0.3F widened to double is not 0.3, hence the cast in the expected
    // value. A format of -1 leads to the maximum activity as 2 does.
    const Case cases[] = {
        { "unchanged", 2, 0.125F, 0.125, 1, kDisplayMaxActivity },
        { "changed", 2, 0.3F, static_cast<double>(0.3F), 0, kDisplayMaxActivity },
        { "no format chosen", -1, 1.0F, 1.0, 0, kDisplayMaxActivity },
        { "factor cancelled", 2, std::nullopt, 0.125, 1, kDisplayWeightAnalysis },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        LoadPatterns(3);
        state.weightsLoaded = 1;
        state.displayMode = kDisplayWeightAnalysis;
        // Stands for an activity that is already computed. A new factor makes it stale and resets
        // the flag to 0, while the same factor or a cancel keeps it.
        sim->results.activityValid = 1;
        dialogs.opened.clear();
        dialogs.formatAnswers = { c.format };
        dialogs.discriminationAnswers = { c.discrimination };
        RecallCommand(*sim, ui, dialogs);
        EXPECT_EQ(dialogs.opened, std::vector<std::string>({ "recall format", "discrimination" }));
        EXPECT_EQ(state.discrimination, c.discriminationAfter);
        EXPECT_EQ(sim->results.activityValid, c.activityValid);
        EXPECT_EQ(state.displayMode, c.displayMode);
        EXPECT_EQ(state.recomputeOnPaint, 1);
        EXPECT_EQ(state.runState, kRunIdle);
        // The cancelled factor also ends in a repaint, although the display mode stays as it was.
        EXPECT_EQ(ui.events, Events({ "repaint" }));
    }
}

// Tests the command that shows the weights between a negative and a positive saturation. It needs
// weights but no patterns, and asks for a weight file when none are in memory.
class AnalysisCommands : public CommandTest
{
};

TEST_F(AnalysisCommands, WeightsInMemoryGoStraightToTheSaturationsWhichAreNeverZero)
{
    struct Case
    {
        SaturationValues entered;
        float positive;
        float negative;
    };
    // The entered pair has the negative value first. A zero on either side becomes a tiny value of
    // that side's sign, 1e-10 or -1e-10, and other values are taken as entered.
    const Case cases[] = {
        { { 0.0F, 0.0F }, 1e-10F, -1e-10F },
        { { -2.5F, 3.0F }, 3.0F, -2.5F },
        { { -15.0F, 15.0F }, 15.0F, -15.0F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positive);
        *sim = Simulator {};
        ui.events.clear();
        state.weightsLoaded = 1;
        dialogs.saturationAnswers = { c.entered };
        AnalysisCommand(*sim, ui, dialogs);
        EXPECT_EQ(state.positiveSaturation, c.positive);
        EXPECT_EQ(state.negativeSaturation, c.negative);
        EXPECT_EQ(state.displayMode, kDisplayWeightAnalysis);
        EXPECT_EQ(state.recomputeOnPaint, 1);
        EXPECT_EQ(ui.events, Events({ "repaint" }));
    }
}

TEST_F(AnalysisCommands, WithoutWeightsAsksForAFileAndExplainsAFailure)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> file;
        Events events;
        int displayMode;
    };
    // Here the file dialog comes first and the tone sounds only after a cancel, whereas a recall
    // sounds the tone and shows its message before the dialog.
    const Case cases[] = {
        { "cancelled", std::nullopt,
            { "file: Fichero de pesos para analizar", "tone 200 200",
                "message: No existen pesos almacenados en memoria" },
            kDisplayTraining },
        { "missing", PathInFolder("missing.w"),
            { "file: Fichero de pesos para analizar", "message: El fichero de pesos no existe" },
            kDisplayFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        state.displayMode = kDisplayTraining;
        ui.events.clear();
        ui.fileAnswers = { c.file };
        AnalysisCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(state.displayMode, c.displayMode);
        EXPECT_EQ(state.lastError, 0);
        // Without weights the command ends before it asks for the saturations.
        EXPECT_TRUE(dialogs.opened.empty());
    }
}

TEST_F(AnalysisCommands, CancelledSaturationsChangeNothing)
{
    state.weightsLoaded = 1;
    dialogs.saturationAnswers = { std::nullopt };
    AnalysisCommand(*sim, ui, dialogs);
    // 1 and -1 are the values of a fresh simulator, so the cancelled dialog has stored nothing.
    EXPECT_EQ(state.positiveSaturation, 1.0F);
    EXPECT_EQ(state.negativeSaturation, -1.0F);
    EXPECT_EQ(state.displayMode, kDisplayNone);
    EXPECT_TRUE(ui.events.empty());
}

} // namespace
} // namespace nalvor
