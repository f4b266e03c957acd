#pragma once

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

} // namespace nalvor
