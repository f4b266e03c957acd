// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Runs the menu commands that read and write pattern and weight files against a scripted user
// interface. A test puts the answers of the file dialog in ui.fileAnswers, calls a command, and
// then looks at the simulator state, the files in the test folder, and the dialogs, messages and
// status texts that ui recorded. Where one test calls several commands, their order matters:
// weights are saved before they are read back, and the simulator is reset in between so that old
// state cannot pass for loaded state.
class FileCommands : public CommandTest
{
};

TEST_F(FileCommands, ReadPatternsAndWeightsNameTheFileInTheTitlesToo)
{
    const std::string patterns = SamplePatterns("xor.in");
    state.displayMode = kDisplayTraining;
    ui.fileAnswers = { patterns };
    ReadPatternsCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.patternsLoaded, 1);
    EXPECT_EQ(state.patternCount, 4);
    EXPECT_EQ(state.currentFile, patterns);
    EXPECT_EQ(state.patternFile, patterns);

    // The map size is set by hand, as no training has run. Two different sides would show up a
    // swap of X and Y when the file is read back.
    state.mapX = 3;
    state.mapY = 2;
    ui.fileAnswers = { PathInFolder("mapa.w") };
    SaveWeightsCommand(*sim, ui, dialogs);
    EXPECT_TRUE(std::filesystem::exists(folder / "mapa.w"));
    EXPECT_EQ(state.patternFile, patterns) << "saving does not rename the display";

    *sim = Simulator {};
    // The simulator was just reset, so the 3 by 2 map checked below can only come from the file.
    ui.fileAnswers = { PathInFolder("mapa.w") };
    ReadWeightsCommand(*sim, ui, dialogs);
    EXPECT_EQ(state.weightsLoaded, 1);
    EXPECT_EQ(state.mapX, 3);
    EXPECT_EQ(state.patternFile, PathInFolder("mapa.w"));
    EXPECT_EQ(state.displayMode, kDisplayNone);
    EXPECT_EQ(state.runState, kRunIdle);
}

TEST_F(FileCommands, EachCommandAsksWithItsOwnDialogAndReportsAFailure)
{
    using Command = void (*)(Simulator&, ShellUi&, ParameterDialogs&);
    struct Case
    {
        Command command;
        const char* dialog;
        const char* file;
        const char* message;
    };
    // The reads name files that do not exist and the writes a folder that does not exist, so all
    // four commands fail once a file has been chosen.
    const Case cases[] = {
        { ReadPatternsCommand, "Lectura de Fichero de Patrones", "missing.in",
            "El fichero de datos no existe" },
        { ReadWeightsCommand, "Lectura de Fichero de Pesos", "missing.w",
            "El fichero de pesos no existe" },
        { SaveWeightsCommand, "Grabar pesos del entrenamiento", "no/such/folder/mapa.w",
            "No se pueden grabar los pesos del mapa" },
        { ExportWeightsCommand, "Grabar pesos como patrones", "no/such/folder/mapa.inp",
            "No se pueden grabar los pesos del mapa" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        *sim = Simulator {};
        // A mode other than the one a reset leaves, so that a command which clears the display
        // before it fails would be noticed.
        state.displayMode = kDisplayAllPatterns;

        ui.events.clear();
        // nullopt plays the user who cancels the dialog: the command must stop there, with no
        // message and no file name stored.
        ui.fileAnswers = { std::nullopt };
        c.command(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, Events({ std::string("file: ") + c.dialog }));
        EXPECT_TRUE(state.currentFile.empty()) << "a cancel changes nothing";

        ui.events.clear();
        ui.fileAnswers = { PathInFolder(c.file) };
        c.command(*sim, ui, dialogs);
        EXPECT_EQ(ui.events,
            Events({ std::string("file: ") + c.dialog, std::string("message: ") + c.message }));
        // Unlike a cancel, a failed command does keep the name that was chosen, while the error
        // code is back at 0 once the message has been shown.
        EXPECT_EQ(state.currentFile, PathInFolder(c.file));
        EXPECT_EQ(state.lastError, 0);
        EXPECT_EQ(state.displayMode, kDisplayAllPatterns);
    }
}

TEST_F(FileCommands, AWriteTellsWhatAndWhereInTheStatusBarAndAFailureTellsNothing)
{
    using Command = void (*)(Simulator&, ShellUi&, ParameterDialogs&);
    struct Case
    {
        Command command;
        const char* file;
        std::string status; // none for a write that fails
    };
    const Case cases[] = {
        { SaveWeightsCommand, "mapa.w", "Pesos grabados en «" + PathInFolder("mapa.w") + "»" },
        { ExportWeightsCommand, "mapa.inp",
            "Pesos grabados como patrones en «" + PathInFolder("mapa.inp") + "»" },
        { SaveWeightsCommand, "no/such/folder/mapa.w", {} },
        { ExportWeightsCommand, "no/such/folder/mapa.inp", {} },
    };
    // A map of 2 * 3 = 6 neurons with 2 by 1 inputs gives the two writes that succeed something to
    // save.
    test::SetShape(state, 2, 3, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui.statuses.clear();
        ui.fileAnswers = { PathInFolder(c.file) };
        c.command(*sim, ui, dialogs);
        // An empty status in the table means that no text at all was sent, which differs from
        // sending an empty one.
        EXPECT_EQ(ui.statuses,
            c.status.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.status });
    }
}

TEST_F(FileCommands, ExportWritesOnePatternPerNeuron)
{
    test::SetShape(state, 2, 3, 2, 1);
    ui.fileAnswers = { PathInFolder("mapa.inp") };
    ExportWeightsCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events, Events({ "file: Grabar pesos como patrones" }))
        << "no message after a successful write";

    // The export is read into a second simulator, so the counts below come from the file and not
    // from the map that wrote it: 6 neurons become 6 patterns of 2 components.
    Simulator exported;
    ui.fileAnswers = { PathInFolder("mapa.inp") };
    ReadPatternsCommand(exported, ui, dialogs);
    EXPECT_EQ(exported.state.patternCount, 6);
    EXPECT_EQ(exported.state.inputCols, 2);
}

} // namespace
} // namespace nalvor
