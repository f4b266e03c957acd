#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/file_dialogs.h"
#include "commands/report_error.h"
#include "core/simulator.h"
#include "files/pattern_file.h"
#include "files/weight_export.h"
#include "files/weight_file.h"

namespace nalvor {

void ReadPatternsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kReadPatternsDialog, AlsoPatternFile::Yes)) {
        sim.state.lastError = ReadPatterns(sim);
        ReportLastError(sim, ui);
    }
}

void ReadWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kReadWeightsDialog, AlsoPatternFile::Yes)) {
        sim.state.lastError = ReadWeights(sim);
        ReportLastError(sim, ui);
    }
}

void SaveWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kSaveWeightsDialog, AlsoPatternFile::No)) {
        sim.state.lastError = WriteWeights(sim);
        ReportLastError(sim, ui);
    }
}

void ExportWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kExportWeightsDialog, AlsoPatternFile::No)) {
        sim.state.lastError = WriteWeightsAsPatterns(sim);
        ReportLastError(sim, ui);
    }
}

} // namespace nalvor
