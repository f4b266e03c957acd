// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/shell/file_dialogs.h"
#include "commands/shell/report_error.h"
#include "commands/shell/shell_texts.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_file.h"
#include "files/weight_export.h"
#include "files/weight_file.h"

#include <algorithm>
#include <cctype>

namespace nalvor {

namespace {

// Carries out the reading and writing of pattern and weight files. The file's path travels in the
// simulator state, not as an argument to the readers and writers, so it must be set before they
// run. Each command goes on only once a file is chosen, then stores the outcome in lastError and
// reports it from there. A path given without a dialog joins the same reading step through
// ReadGivenFile.
void ReadCurrentFile(Simulator& sim, ShellUi& ui, CommandId command)
{
    sim.state.lastError = command == CommandId::ReadWeights ? ReadWeights(sim) : ReadPatterns(sim);
    ReportLastError(sim, ui);
}

} // namespace

void ReadPatternsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kReadPatternsDialog, AlsoPatternFile::Yes)) {
        ReadCurrentFile(sim, ui, CommandId::ReadPatterns);
    }
}

void ReadWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kReadWeightsDialog, AlsoPatternFile::Yes)) {
        ReadCurrentFile(sim, ui, CommandId::ReadWeights);
    }
}

CommandId ReadCommandFor(std::string_view path)
{
    constexpr std::string_view kWeightExtension = ".w";
    // The size test must come first, or path.end() minus 2 would fall before the start of a
    // shorter path. "MAP.W" counts as weights, "map.w.in" as patterns.
    const bool weights = path.size() >= kWeightExtension.size()
        && std::equal(kWeightExtension.begin(), kWeightExtension.end(),
            path.end() - static_cast<std::ptrdiff_t>(kWeightExtension.size()),
            [](char wanted, char given) {
                // Only the path's character is lowered, so the wanted extension must be written in
                // lower case.
                return wanted == std::tolower(static_cast<unsigned char>(given));
            });
    return weights ? CommandId::ReadWeights : CommandId::ReadPatterns;
}

void ReadGivenFile(Simulator& sim, ShellUi& ui, const std::string& path)
{
    // The same state as after choosing the file in the command's dialog.
    sim.state.currentFile = path;
    // Set for weight files as well, matching the AlsoPatternFile::Yes of both reading commands;
    // the writing commands pass No.
    sim.state.patternFile = path;
    ReadCurrentFile(sim, ui, ReadCommandFor(path));
}

void SaveWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kSaveWeightsDialog, AlsoPatternFile::No)) {
        sim.state.lastError = WriteWeights(sim);
        // The notice appears only on success, but ReportLastError below runs either way, so a
        // failed write is reported there.
        if (sim.state.lastError == kOk) {
            TellWritten(ui, kWeightsWritten, sim.state.currentFile);
        }
        ReportLastError(sim, ui);
    }
}

void ExportWeightsCommand(Simulator& sim, ShellUi& ui, ParameterDialogs& /*dialogs*/)
{
    if (ChooseCurrentFile(sim.state, ui, kExportWeightsDialog, AlsoPatternFile::No)) {
        // The result is stored before anything is shown, so that the report speaks of this write
        // and not of an earlier operation.
        sim.state.lastError = WriteWeightsAsPatterns(sim);
        if (sim.state.lastError == kOk) {
            TellWritten(ui, "Pesos grabados como patrones", sim.state.currentFile);
        }
        ReportLastError(sim, ui);
    }
}

} // namespace nalvor
