// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/run/run_history.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Runs the commands of the Tools menu against a scripted window and checks the order of the
// prompts, the display they choose and what they leave in the state. The two small text files are
// written anew for each test, in its own folder. Whether a command asks for a file depends on what
// is already in memory, so the order of calls within a test matters: a first call loads the file
// and a later one must manage without it. The last test follows a whole chain of commands on one
// simulator.
class ToolCommands : public CommandTest
{
protected:
    std::string WriteText(const std::string& name, const std::string& text) const
    {
        const std::string path = PathInFolder(name);
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before its path is handed on.
        std::ofstream(path) << text;
        return path;
    }

    // A 2 x 1 map and two patterns of one component.
    std::string weights = WriteText("mapa.w", "2\t1\t1\t1\t0.1\t2\t10\t0.4\t200\t150\n\n0 1\n");
    std::string patterns = WriteText("datos.in", "1 1 2\n0.1 0\n0.9 3\n");
};

TEST_F(ToolCommands, TheMenuListsItsItemsInOrder)
{
    std::vector<std::string_view> items;
    // The rows are taken in table order, so the order of the table is the order of the menu, and
    // moving a row fails here.
    for (const CommandRow& row : Commands()) {
        if (row.menu == CommandMenu::Tools) {
            items.push_back(row.menuText);
            EXPECT_FALSE(row.prompt.empty()) << row.menuText;
        }
    }
    const std::vector<std::string_view> expected { "Matriz &U", "Mapa de &aciertos",
        "&Etiquetas de patrones...", "Importar &datos...", "&Curva de aprendizaje",
        "&Historia del entrenamiento", "Guardar animación (&GIF)...", "&Informe de la práctica...",
        "Describir el &mapa", "&Paleta para daltonismo", "Guía del u&suario" };
    EXPECT_EQ(items, expected);
}

TEST_F(ToolCommands, UMatrixAsksForWeightsAsTheAnalysisDoes)
{
    // The three outcomes leave different displays: a cancel keeps the current one, a missing file
    // sets kDisplayFailed, a good file shows the matrix. In all three lastError is 0 at the end,
    // the missing file included.
    const struct
    {
        const char* name;
        std::optional<std::string> file;
        Events events;
        int displayMode;
    } cases[] = {
        { "cancelled", std::nullopt,
            { "file: Fichero de pesos para analizar", "tone 200 200",
                "message: No existen pesos almacenados en memoria" },
            kDisplayTraining },
        { "missing", PathInFolder("no.w"),
            { "file: Fichero de pesos para analizar", "message: El fichero de pesos no existe" },
            kDisplayFailed },
        { "read", weights, { "file: Fichero de pesos para analizar", "repaint" }, kDisplayUMatrix },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        state.displayMode = kDisplayTraining;
        ui.events.clear();
        ui.fileAnswers = { c.file };
        UMatrixCommand(*sim, ui, dialogs);
        EXPECT_EQ(ui.events, c.events);
        EXPECT_EQ(state.displayMode, c.displayMode);
        EXPECT_EQ(state.lastError, 0);
    }
    // These checks, and the second call below, use the simulator as the last case left it, so the
    // case that reads the weights has to stay last.
    EXPECT_EQ(state.recomputeOnPaint, 1);
    EXPECT_EQ(state.mapX, 2);

    ui.events.clear();
    UMatrixCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events, Events({ "repaint" })) << "weights in memory: no file is asked for";
}

TEST_F(ToolCommands, HitMapAsksForPatternsAsTheRecallDoesThenForWeights)
{
    // Cleared first so that the ones checked below are the command's doing.
    state.typeEnabled.fill(0);
    ui.fileAnswers = { patterns, weights };
    HitMapCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events,
        Events({ "tone 200 200", "message: Seleccione el fichero de Patrones",
            "file: Recuerdo: Selección de Patrones", "file: Fichero de pesos para analizar",
            "repaint" }));
    EXPECT_EQ(state.displayMode, kDisplayHitMap);
    EXPECT_EQ(state.recomputeOnPaint, 1);
    EXPECT_EQ(state.typeEnabled, (std::array<int, kTypeFlagCount> { 1, 1, 1, 1, 1, 1, 1, 1 }));

    *sim = Simulator {};
    ui.events.clear();
    // A single cancelled answer: if the command went on to ask for weights, the empty deque would
    // report an unexpected dialog.
    ui.fileAnswers = { std::nullopt };
    HitMapCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events.back(), "file: Recuerdo: Selección de Patrones")
        << "no patterns, no weights asked for";
    EXPECT_EQ(state.displayMode, kDisplayNone);
}

TEST_F(ToolCommands, LabelsAreOfferedBesideThePatternFileAndAFaultIsShown)
{
    const std::string labels = WriteText("datos_labels.txt", "1\tcerca\n2\tlejos\n");
    const std::string bad = WriteText("mal.txt", "1\tuno\n\nuno\n");
    ui.fileAnswers = { patterns, bad };
    PatternLabelsCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.proposedNames.back(), labels);
    EXPECT_EQ(ui.events.back(),
        "message: Línea 3 del fichero de etiquetas: ha de empezar por el número del patrón, de 1 "
        "a 400, y un tabulador");
    // The first line of the bad file was valid, yet no label file is taken over.
    EXPECT_TRUE(sim->labels.labelFile.empty());

    ui.events.clear();
    // The patterns are in memory from the first call, so one answer is enough.
    ui.fileAnswers = { labels };
    PatternLabelsCommand(*sim, ui, dialogs);
    EXPECT_EQ(ui.events, Events({ "file: Etiquetas de patrones" }));
    // Labels count patterns from 1 in the file and from 0 in memory: line "2 lejos" is NameOf(1).
    EXPECT_EQ(sim->labels.NameOf(1), "lejos");
}

// The window shows the map in memory again, in place of a frame of the history, after a command
// that asks for a run or chooses a display, and after no other.
TEST_F(ToolCommands, TheCommandsThatAskForARunOrADisplayAskForTheMapInMemory)
{
    // The cases build on each other. The first loads the weights, so the second needs no file and
    // the hit map asks for patterns alone; random weights then request the run that the last case
    // aborts.
    const struct
    {
        const char* name;
        CommandFunction command;
        std::optional<std::string> file;
        bool asks;
    } cases[] = {
        { "the U-matrix", UMatrixCommand, weights, true },
        { "the U-matrix again", UMatrixCommand, std::nullopt, true },
        { "the sound", SoundCommand, std::nullopt, false },
        { "the hit map", HitMapCommand, patterns, true },
        { "random weights, a run", RandomWeightsCommand, std::nullopt, true },
        { "the sound during the run", SoundCommand, std::nullopt, false },
        { "the run aborted", AbortCommand, std::nullopt, false },
    };
    dialogs.randomWeightsAnswers = { true };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The paint between two commands has computed the display asked for.
        state.recomputeOnPaint = 0;
        ui.fileAnswers.clear();
        if (c.file) {
            ui.fileAnswers.push_back(c.file);
        }
        // When the U-matrix is chosen again, displayMode stays the same. With the recompute flag
        // cleared above, the new request still differs from this copy.
        const SimulatorState before = state;
        c.command(*sim, ui, dialogs);
        EXPECT_EQ(state.lastError, 0);
        EXPECT_EQ(AsksForTheMapInMemory(before, state), c.asks);
    }
}

} // namespace
} // namespace nalvor
