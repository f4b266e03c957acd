// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "commands/report/practice_report.h"
#include "commands/run/run_cycle.h"
#include "core/error_codes.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;
using Command = void (*)(Simulator&, ShellUi&, ParameterDialogs&);

// Checks that a command which combines patterns with weights of another input shape stops with
// this one message and leaves the simulator alone, while matching shapes, or weights alone, still
// work. The fixture writes its two weight files through separate simulators, so the shared one
// starts empty. The tests then load files by running the real read commands, which leaves the
// shapes in memory as a user would have them. ExpectRefused copies the whole simulator before the
// command and compares it with the result, so a partial change shows too.
constexpr const char* kRefusal =
    "message: Las dimensiones de entrada de los pesos y de los patrones no coinciden";

// colores.in has patterns of 3 x 1 inputs; the weight files are for 9 x 1 or 3 x 1 inputs.
class CommandShapes : public CommandTest
{
protected:
    // CommandTest's members are built before this body runs, so the folder the files go into
    // already exists.
    CommandShapes()
    {
        colores = SamplePatterns("colores.in");
        nineInputs = WeightFileFor(9, "nueve.w");
        threeInputs = WeightFileFor(3, "tres.w");
    }

    std::string WeightFileFor(int inputs, const std::string& name)
    {
        auto map = std::make_unique<Simulator>();
        test::SetShape(map->state, 3, 2, inputs, 1);
        // One weight differs from the rest, at the far corner of the shape: for 9 inputs it is
        // weights[8][0][2][1], the last input of the last neuron of the 3 x 2 map.
        map->weightMap.weights[inputs - 1][0][2][1] = 0.5F;
        map->state.currentFile = PathInFolder(name);
        EXPECT_EQ(WriteWeights(*map), kOk);
        return map->state.currentFile;
    }

    void Read(Command command, const std::string& path)
    {
        ui.fileAnswers = { path };
        command(*sim, ui, dialogs);
        // ASSERT_EQ returns from this helper alone; the calling test goes on after a failed read,
        // with the failure recorded.
        ASSERT_EQ(state.lastError, kOk);
    }

    // Runs the command and checks that it said why it refused and changed nothing else: a file
    // chosen in its dialog is named in currentFile, as the dialogs always do.
    void ExpectRefused(Command command, std::deque<std::optional<std::string>> answers)
    {
        // The copy must be taken before the command runs, since state refers into *sim and would
        // follow the change.
        const auto before = std::make_unique<Simulator>(*sim);
        if (!answers.empty()) {
            // The last answer is the file the command leaves in currentFile. It is dereferenced,
            // so a cancelled dialog (std::nullopt) cannot be the last answer here.
            before->state.currentFile = *answers.back();
        }
        ui.events.clear();
        dialogs.opened.clear();
        ui.fileAnswers = std::move(answers);
        command(*sim, ui, dialogs);
        ASSERT_FALSE(ui.events.empty());
        EXPECT_EQ(ui.events.back(), kRefusal);
        EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "repaint"), 0);
        EXPECT_TRUE(dialogs.opened.empty()) << dialogs.opened.front();
        EXPECT_TRUE(ui.fileAnswers.empty()) << "every file asked for was chosen";
        SimulatorState expected = before->state;
        // The refusal may set errorText, so that field is taken from the result; the other fields
        // compared must be as they were.
        expected.errorText = state.errorText;
        EXPECT_TRUE(expected == state) << "the state changed";
        EXPECT_TRUE(before->weightMap.weights == sim->weightMap.weights);
        EXPECT_TRUE(before->patternSet.patterns == sim->patternSet.patterns);
        EXPECT_TRUE(before->results == sim->results);
    }

    std::string colores;
    std::string nineInputs;
    std::string threeInputs;
};

void Report(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    MapReadyForReport(sim, ui);
}

TEST_F(CommandShapes, EveryCommandThatCombinesThemRefusesPatternsAndWeightsOfOtherShapes)
{
    const struct
    {
        const char* what;
        Command command;
        bool weightsInMemory;
        std::deque<std::optional<std::string>> answers;
    } cases[] = {
        { "recall, weights in memory", RecallCommand, true, {} },
        { "recall, weights chosen", RecallCommand, false, { nineInputs } },
        { "hit map, weights in memory", HitMapCommand, true, {} },
        { "hit map, weights chosen", HitMapCommand, false, { nineInputs } },
        { "training from a file", TrainedFileCommand, false, { nineInputs } },
        { "training from a file over weights in memory", TrainedFileCommand, true, { nineInputs } },
        { "report", Report, true, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *sim = Simulator {};
        // Set by hand so that the refused command has a view to keep; ExpectRefused and the check
        // after it both look at it.
        state.displayMode = kDisplayAllPatterns;
        Read(ReadPatternsCommand, colores);
        if (c.weightsInMemory) {
            // The patterns have 3 inputs and these weights 9. Reading them overwrites inputCols,
            // so the state now describes the weights while the patterns of 3 stay in memory.
            Read(ReadWeightsCommand, nineInputs);
            EXPECT_EQ(state.inputCols, 9) << "reading the weights alone works as before";
        }
        ExpectRefused(c.command, c.answers);
        EXPECT_EQ(state.displayMode, kDisplayAllPatterns) << "the view keeps what it showed";
    }
}

TEST_F(CommandShapes, TheRunCycleStartsNoRunOnThem)
{
    Read(ReadPatternsCommand, colores);
    Read(ReadWeightsCommand, nineInputs);
    // The run is requested directly, without a command that could refuse first, so the check has
    // to come from RunCycleStep itself.
    state.runState = kRunRequested;
    ui.events.clear();
    RunCycleStep(*sim, ui);
    EXPECT_EQ(state.runState, kRunIdle);
    EXPECT_EQ(ui.events, std::vector<std::string> { kRefusal });
    EXPECT_EQ(state.iteration, 0.0);
}

TEST_F(CommandShapes, WeightsOfTheSameShapeAndTheWeightsAloneWorkAsBefore)
{
    Read(ReadPatternsCommand, colores);
    Read(ReadWeightsCommand, nineInputs);
    // One answer serves both commands below; a second saturation dialog would find the deque empty
    // and fail the test.
    dialogs.saturationAnswers.push_back(SaturationValues { -1.0F, 1.0F });
    AnalysisCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.displayMode, kDisplayWeightAnalysis);
    UMatrixCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.displayMode, kDisplayUMatrix);

    // Patterns read after the weights meet them with their own shape.
    Read(ReadWeightsCommand, threeInputs);
    dialogs.formatAnswers.push_back(0);
    ui.events.clear();
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events, std::vector<std::string> { "repaint" });
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    HitMapCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.displayMode, kDisplayHitMap);

    *sim = Simulator {};
    Read(ReadPatternsCommand, colores);
    // Here the weights come from the recall's own dialog, so their shape has to be compared with
    // the patterns before the weights are in memory.
    ui.fileAnswers = { threeInputs };
    dialogs.formatAnswers.push_back(0);
    RecallCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    EXPECT_EQ(state.weightsLoaded, 0) << "the chosen weights are read by the paint";
}

} // namespace
} // namespace nalvor
