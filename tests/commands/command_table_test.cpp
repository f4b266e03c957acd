// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"
#include "core/simulator_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace nalvor {
namespace {

// Holds the command table to two lists written by hand: the switch in IsCommand, which says which
// numbers are commands, and kAvailability, which says in which run states each may be used. The
// tests look both ways, so a command without a row, a row without a command and a row whose rule
// nobody listed each fail. The remaining tests look at what a row needs to be shown and at the
// exact wording of a few prompts. Adding a command therefore means changing the enumeration, the
// table and both lists here.
struct AvailabilityCase
{
    CommandId command;
    bool inState[4]; // runState 0, 1, 2, 3
};

// The four flags are indexed by the run state. Abort, for example, is { false, true, true, true }:
// unavailable in state 0, when nothing runs, and available in the other three. A command may stand
// here once; a second entry fails EveryRowsAvailabilityIsChecked.
constexpr AvailabilityCase kAvailability[] = {
    { CommandId::ReadPatterns, { true, true, false, false } },
    { CommandId::ReadWeights, { true, true, false, false } },
    { CommandId::Recall, { true, true, false, false } },
    { CommandId::RandomWeights, { true, false, false, false } },
    { CommandId::TrainedFile, { true, false, false, false } },
    { CommandId::Analysis, { true, false, false, false } },
    { CommandId::UMatrix, { true, false, false, false } },
    { CommandId::HitMap, { true, false, false, false } },
    { CommandId::PatternLabels, { true, false, false, false } },
    { CommandId::ImportData, { true, true, false, false } },
    { CommandId::Abort, { false, true, true, true } },
    { CommandId::Refresh, { false, true, true, false } },
    { CommandId::ParametersOrNext, { false, true, true, true } },
    { CommandId::SaveWeights, { true, true, true, true } },
    { CommandId::ExportWeights, { true, true, true, true } },
    { CommandId::Sound, { true, true, true, true } },
    { CommandId::Print, { true, true, true, true } },
    { CommandId::About, { true, true, true, true } },
    { CommandId::PrintSetup, { true, true, true, true } },
    { CommandId::Exit, { true, true, true, true } },
    { CommandId::ToggleToolBar, { true, true, true, true } },
    { CommandId::ToggleStatusBar, { true, true, true, true } },
    { CommandId::LearningCurve, { true, true, true, true } },
    { CommandId::RunHistory, { true, true, true, true } },
    { CommandId::SaveAnimation, { true, false, false, false } },
    { CommandId::PracticeReport, { true, false, false, false } },
    { CommandId::DescribeMap, { true, true, true, true } },
    { CommandId::DistinctPalette, { true, true, true, true } },
    { CommandId::UserGuide, { true, true, true, true } },
};

// Whether a number is a CommandId. No default: with -Wswitch a command added to CommandId and
// not listed here fails the build where warnings are errors.
bool IsCommand(CommandId command)
{
    switch (command) {
    case CommandId::RandomWeights:
    case CommandId::TrainedFile:
    case CommandId::Recall:
    case CommandId::Refresh:
    case CommandId::SaveWeights:
    case CommandId::Analysis:
    case CommandId::ReadPatterns:
    case CommandId::ReadWeights:
    case CommandId::ExportWeights:
    case CommandId::UMatrix:
    case CommandId::HitMap:
    case CommandId::PatternLabels:
    case CommandId::ImportData:
    case CommandId::PracticeReport:
    case CommandId::LearningCurve:
    case CommandId::RunHistory:
    case CommandId::SaveAnimation:
    case CommandId::DescribeMap:
    case CommandId::DistinctPalette:
    case CommandId::UserGuide:
    case CommandId::Abort:
    case CommandId::Sound:
    case CommandId::ParametersOrNext:
    case CommandId::PrintSetup:
    case CommandId::Print:
    case CommandId::About:
    case CommandId::Exit:
    case CommandId::ToggleToolBar:
    case CommandId::ToggleStatusBar:
        return true;
    }
    // Reached by numbers that are no enumerator, which the loop over all 16-bit values passes in
    // through a cast.
    return false;
}

TEST(CommandTable, EveryCommandHasExactlyOneRowAndEveryRowIsACommand)
{
    // Walking the numbers, not the rows, is what finds a command that has no row at all.
    for (int value = 0; value <= 0xFFFF; ++value) {
        const auto command = static_cast<CommandId>(value);
        const auto rows = std::count_if(Commands().begin(), Commands().end(),
            [command](const CommandRow& row) { return row.id == command; });
        // A count and not a mere search: 2 betrays a duplicated row, 0 a forgotten one, and 1 for
        // a number outside the enumeration a stray row. ASSERT stops at the first bad number
        // instead of reporting thousands.
        ASSERT_EQ(rows, IsCommand(command) ? 1 : 0) << value;
        // The lookup must agree with the rows: a pointer for a command, null for any other number.
        // The Prompts test relies on this when it dereferences the result.
        ASSERT_EQ(CommandOf(command) != nullptr, IsCommand(command)) << value;
    }
}

// A command's availability is its own rule, never a default: each row's rule is checked in
// every state.
TEST(CommandTable, EveryRowsAvailabilityIsChecked)
{
    for (const CommandRow& row : Commands()) {
        // This starts from the table because AvailabilityInEveryRunState walks kAvailability and
        // would pass over a row missing from it.
        const auto checked = std::count_if(std::begin(kAvailability), std::end(kAvailability),
            [&row](const AvailabilityCase& entry) { return entry.command == row.id; });
        EXPECT_EQ(checked, 1) << static_cast<int>(row.id);
    }
}

// A menu item has its text; a button of the toolbar alone has its image and its prompt for a
// tooltip; a shortcut is written as Qt reads it.
TEST(CommandTable, EveryRowCanBeShown)
{
    for (const CommandRow& row : Commands()) {
        SCOPED_TRACE(static_cast<int>(row.id));
        // A row outside the menus has no text to show, so its image and prompt must stand in for
        // it. A menu row may leave its prompt empty.
        if (row.menu == CommandMenu::None) {
            EXPECT_TRUE(row.menuText.empty());
            EXPECT_NE(row.image, ToolbarImage::None);
            EXPECT_FALSE(row.prompt.empty());
        } else {
            EXPECT_FALSE(row.menuText.empty());
        }
        // No shortcut is fine; one that exists must begin with Ctrl+ in exactly this spelling.
        EXPECT_TRUE(row.keys.empty() || row.keys.starts_with("Ctrl+")) << row.keys;
    }
}

TEST(CommandTable, AvailabilityInEveryRunState)
{
    for (const AvailabilityCase& entry : kAvailability) {
        for (int runState = 0; runState < 4; ++runState) {
            // The command's number and the state go into the failure message, since a bare true
            // against false would not tell which of the combinations broke.
            SCOPED_TRACE(
                testing::Message() << static_cast<int>(entry.command) << " in state " << runState);
            EXPECT_EQ(CommandAvailable(entry.command, runState), entry.inState[runState]);
        }
    }
}

TEST(CommandTable, Prompts)
{
    EXPECT_EQ(
        CommandOf(CommandId::ReadPatterns)->prompt, "Carga un fichero de patrones en memoria");
    EXPECT_EQ(CommandOf(CommandId::ParametersOrNext)->prompt,
        "Cambia los parametros de aprendizaje/representa siguiente patrón");
    EXPECT_EQ(CommandOf(CommandId::Sound)->prompt, "Activa/desactiva la señal sonora");
    // Both have to be menu rows to pass EveryRowCanBeShown, which accepts an empty prompt only
    // there.
    EXPECT_TRUE(CommandOf(CommandId::ReadWeights)->prompt.empty());
    EXPECT_TRUE(CommandOf(CommandId::About)->prompt.empty());
}

} // namespace
} // namespace nalvor
