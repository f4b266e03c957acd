#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// The document's commands. Each runs only when the caller has found it available.
void ReadPatternsCommand(Simulator& sim, ShellUi& ui);
void ReadWeightsCommand(Simulator& sim, ShellUi& ui);
void RandomWeightsCommand(Simulator& sim, ShellUi& ui);
void TrainedFileCommand(Simulator& sim, ShellUi& ui);
void SaveWeightsCommand(Simulator& sim, ShellUi& ui);
void ExportWeightsCommand(Simulator& sim, ShellUi& ui);
void AbortCommand(Simulator& sim, ShellUi& ui);
void RefreshCommand(Simulator& sim, ShellUi& ui);
void SoundCommand(Simulator& sim, ShellUi& ui);
void ParametersOrNextCommand(Simulator& sim, ShellUi& ui);
void RecallCommand(Simulator& sim, ShellUi& ui);
void AnalysisCommand(Simulator& sim, ShellUi& ui);

// Shows the message of a pending code and clears it.
void ReportLastError(Simulator& sim, ShellUi& ui);

} // namespace nalvor
