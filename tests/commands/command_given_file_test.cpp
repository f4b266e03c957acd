// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_test_script.h"
#include "commands/commands.h"

#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

using test::CommandTest;
using Events = std::vector<std::string>;

// Checks how a file given by its path, without a dialog, is read: the extension picks the command,
// and the outcome must match that of the command's own dialog. ReadGivenFile gets no dialogs
// object, so the events of ui show whether it stayed silent or reported a failure.
class GivenFile : public CommandTest
{
};

TEST(ReadCommandFor, WeightFilesByTheirExtensionAndEverythingElseAsPatterns)
{
    struct Case
    {
        std::string_view path;
        CommandId command;
    };
    // The extension is ".w" in either case and must end the path: "mapa.w1" and a bare "w" are
    // patterns, while ".w" alone already counts as weights.
    const Case cases[] = {
        { "mapa.w", CommandId::ReadWeights },
        { "/home/ana/Documentos/Nalvor/MAPA.W", CommandId::ReadWeights },
        { "colores.in", CommandId::ReadPatterns },
        { "mapa.inp", CommandId::ReadPatterns },
        { "mapa.w1", CommandId::ReadPatterns },
        { "w", CommandId::ReadPatterns },
        { ".w", CommandId::ReadWeights },
        { "", CommandId::ReadPatterns },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReadCommandFor(c.path), c.command);
    }
}

TEST_F(GivenFile, IsReadAsThroughItsCommandsDialog)
{
    const std::string patterns = SamplePatterns("xor.in");
    // A second simulator takes the route through the dialog and serves as the reference for the
    // fields compared below.
    const auto throughDialog = std::make_unique<Simulator>();
    ui.fileAnswers = { patterns };
    ReadPatternsCommand(*throughDialog, ui, dialogs);
    ui.events.clear();

    ReadGivenFile(*sim, ui, patterns);
    // The path is already known, so a successful read asks for nothing and says nothing.
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(state.patternsLoaded, 1);
    EXPECT_EQ(state.currentFile, throughDialog->state.currentFile);
    EXPECT_EQ(state.patternFile, throughDialog->state.patternFile);
    EXPECT_EQ(sim->patternSet.patterns, throughDialog->patternSet.patterns);

    state.mapX = 3;
    state.mapY = 2;
    ui.fileAnswers = { PathInFolder("mapa.w") };
    SaveWeightsCommand(*sim, ui, dialogs);
    *sim = Simulator {};
    // The map comes from the file just saved, since the simulator before this call is a fresh one.
    ReadGivenFile(*sim, ui, PathInFolder("mapa.w"));
    EXPECT_EQ(state.weightsLoaded, 1);
    EXPECT_EQ(state.mapX, 3);
    EXPECT_EQ(state.patternFile, PathInFolder("mapa.w"));
}

TEST_F(GivenFile, BadOrMissingFileGetsTheProgramsMessageAndChangesNothing)
{
    const struct
    {
        const char* name;
        // A null pointer means that the file is not created, which gives the two cases of a
        // missing file.
        const char* contents;
        const char* message;
    } cases[] = {
        { "missing.in", nullptr, "El fichero de datos no existe" },
        { "missing.w", nullptr, "El fichero de pesos no existe" },
        { "grande.in", "13 1 1\n", "Excesivas componentes de entrada para mapas" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *sim = Simulator {};
        if (c.contents != nullptr) {
            // The temporary stream closes at the end of the statement, so the contents are on disk
            // before the file is read. The header of grande.in asks for 13 by 1 inputs, which is
            // refused as too many.
            std::ofstream(folder / c.name) << c.contents;
        }
        ui.events.clear();
        ReadGivenFile(*sim, ui, PathInFolder(c.name));
        EXPECT_EQ(ui.events, Events({ std::string("message: ") + c.message }));
        EXPECT_EQ(state.lastError, 0);
        EXPECT_EQ(state.patternsLoaded, 0);
        EXPECT_EQ(state.weightsLoaded, 0);
    }
}

} // namespace
} // namespace nalvor
