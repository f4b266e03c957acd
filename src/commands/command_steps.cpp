// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_steps.h"

#include "commands/file_dialogs.h"
#include "commands/shell_texts.h"
#include "commands/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_file.h"
#include "files/weight_file.h"

namespace nalvor {

void SetAllTypes(SimulatorState& state, int flag) { state.typeEnabled.fill(flag); }

void PromptWithTone(ShellUi& ui, std::string_view text)
{
    ui.Tone(kSignalFrequency, kSignalMs);
    ui.ShowMessage(text);
}

bool ChooseCurrentFile(
    SimulatorState& state, ShellUi& ui, const FileDialogSpec& spec, AlsoPatternFile alsoPattern)
{
    const std::optional<std::string> path = ui.ChooseFile(spec);
    if (!path) {
        return false;
    }
    state.currentFile = *path;
    if (alsoPattern == AlsoPatternFile::Yes) {
        state.patternFile = *path;
    }
    return true;
}

void ChoosePatternsIfNone(Simulator& sim, ShellUi& ui, const FileDialogSpec& spec, PromptTone tone)
{
    if (sim.state.patternsLoaded != 0) {
        return;
    }
    if (tone == PromptTone::With) {
        PromptWithTone(ui, kChoosePatternsMessage);
    } else {
        ui.ShowMessage(kChoosePatternsMessage);
    }
    if (ChooseCurrentFile(sim.state, ui, spec, AlsoPatternFile::Yes)) {
        sim.state.lastError = ReadPatterns(sim);
    }
}

bool AnalysisWeightsReady(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    if (state.weightsLoaded == 0
        && ChooseCurrentFile(state, ui, kAnalysisWeightsDialog, AlsoPatternFile::No)) {
        state.lastError = ReadWeights(sim);
    }
    if (ReportErrorAndBlankView(sim, ui)) {
        return false;
    }
    if (state.weightsLoaded == 0) {
        PromptWithTone(ui, kNoWeightsMessage);
        return false;
    }
    return true;
}

bool ReportErrorAndBlankView(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    if (SetErrorText(state, state.lastError) == kOk) {
        return false;
    }
    state.lastError = kOk;
    state.displayMode = kDisplayFailed;
    ui.ShowMessage(state.errorText);
    return true;
}

} // namespace nalvor
