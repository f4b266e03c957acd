// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"
#include "commands/shell_texts.h"
#include "core/simulator_state.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

struct AvailabilityCase
{
    CommandId command;
    bool inState[4]; // runState 0, 1, 2, 3
};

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
    { CommandId::Abort, { false, true, true, true } },
    { CommandId::Refresh, { false, true, true, false } },
    { CommandId::ParametersOrNext, { false, true, true, true } },
    { CommandId::SaveWeights, { true, true, true, true } },
    { CommandId::ExportWeights, { true, true, true, true } },
    { CommandId::Sound, { true, true, true, true } },
    { CommandId::Print, { true, true, true, true } },
    { CommandId::About, { true, true, true, true } },
};

TEST(CommandTable, AvailabilityInEveryRunState)
{
    for (const AvailabilityCase& entry : kAvailability) {
        for (int runState = 0; runState < 4; ++runState) {
            SCOPED_TRACE(
                testing::Message() << static_cast<int>(entry.command) << " in state " << runState);
            EXPECT_EQ(CommandAvailable(entry.command, runState), entry.inState[runState]);
        }
    }
}

TEST(CommandTable, Prompts)
{
    EXPECT_EQ(CommandPrompt(CommandId::ReadPatterns), "Carga un fichero de patrones en memoria");
    EXPECT_EQ(CommandPrompt(CommandId::ParametersOrNext),
        "Cambia los parametros de aprendizaje/representa siguiente patrón");
    EXPECT_EQ(CommandPrompt(CommandId::Sound), "Activa/desactiva la señal sonora");
    EXPECT_TRUE(CommandPrompt(CommandId::ReadWeights).empty());
    EXPECT_TRUE(CommandPrompt(CommandId::About).empty());
}

} // namespace
} // namespace nalvor
