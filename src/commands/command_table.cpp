// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"

#include "core/simulator_state.h"

namespace nalvor {

bool CommandAvailable(CommandId command, int runState)
{
    switch (command) {
    case CommandId::ReadPatterns:
    case CommandId::ReadWeights:
        return runState != kRunTraining && runState != kRunRecall;
    case CommandId::Recall:
        return runState == kRunIdle || runState == kRunRequested;
    case CommandId::RandomWeights:
    case CommandId::TrainedFile:
    case CommandId::Analysis:
    case CommandId::UMatrix:
    case CommandId::HitMap:
    case CommandId::PatternLabels:
        return runState == kRunIdle;
    case CommandId::Abort:
    case CommandId::ParametersOrNext:
        return runState == kRunRequested || runState == kRunTraining || runState == kRunRecall;
    case CommandId::Refresh:
        return runState == kRunRequested || runState == kRunTraining;
    default:
        return true;
    }
}

} // namespace nalvor
