// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

enum class CommandId : int
{
    RandomWeights = 32768,
    TrainedFile = 32769,
    Recall = 32770,
    Refresh = 32771,
    SaveWeights = 32772,
    Analysis = 32774,
    ReadPatterns = 32775,
    ReadWeights = 32777,
    ExportWeights = 32780,
    // The menu "Herramientas".
    UMatrix = 32800,
    HitMap = 32801,
    PatternLabels = 32802,
    Abort = 57600,
    Sound = 57601,
    ParametersOrNext = 57602,
    PrintSetup = 57606,
    Print = 57607,
    About = 57664,
    Exit = 57665,
    ToggleToolBar = 59392,
    ToggleStatusBar = 59393,
};

// Whether a command may be carried out while the run cycle is in this state.
bool CommandAvailable(CommandId command, int runState);

} // namespace nalvor
