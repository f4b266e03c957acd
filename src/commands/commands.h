// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_table.h"

#include <string>
#include <string_view>

namespace nalvor {

struct Simulator;
class ShellUi;
class ParameterDialogs;

// The document's commands. Each runs only when the caller has found it available.
void ReadPatternsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void ReadWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void RandomWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void TrainedFileCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void SaveWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void ExportWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void AbortCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void RefreshCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void SoundCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void ParametersOrNextCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void RecallCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void AnalysisCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void UMatrixCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void HitMapCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void PatternLabelsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);
void ImportDataCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs);

// A file named on the command line or dropped onto the window is read by the command that
// would read it through its dialog: "Leer pesos" for a weight file (*.w), otherwise "Leer
// patrones".
CommandId ReadCommandFor(std::string_view path);
void ReadGivenFile(Simulator& sim, ShellUi& ui, const std::string& path);

} // namespace nalvor
