// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_steps.h"

#include "commands/shell/file_dialogs.h"
#include "commands/shell/report_error.h"
#include "commands/shell/shell_texts.h"
#include "commands/shell/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_file.h"
#include "files/weight_file.h"

#include <memory>

namespace nalvor {

// Gives the commands their common steps for choosing, reading and reporting files, which pass
// results to each other through the simulator's state. A dialog puts the chosen path in
// currentFile, the read takes it from there, its code goes into lastError, and
// ReportErrorAndBlankView shows and clears that code. Steps that read must therefore follow the
// choice of file and come before the report.
void SetAllTypes(SimulatorState& state, int flag) { state.typeEnabled.fill(flag); }

void TellWritten(ShellUi& ui, std::string_view what, std::string_view path)
{
    ui.ShowStatus(std::string(what) + " en «" + std::string(path) + "»");
}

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
    // A cancelled dialog skips the read and leaves lastError as it was.
    if (ChooseCurrentFile(sim.state, ui, spec, AlsoPatternFile::Yes)) {
        sim.state.lastError = ReadPatterns(sim);
    }
}

bool AnalysisWeightsReady(Simulator& sim, ShellUi& ui, WeightsUse use)
{
    SimulatorState& state = sim.state;
    // Cancelling the dialog leaves no weights and sets no new error, so control reaches the check
    // for missing weights below.
    if (state.weightsLoaded == 0
        && ChooseCurrentFile(state, ui, kAnalysisWeightsDialog, AlsoPatternFile::No)) {
        state.lastError =
            use == WeightsUse::WithPatterns ? ReadWeightsForPatterns(sim) : ReadWeights(sim);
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

int ReadWeightsForPatterns(Simulator& sim)
{
    // The file is read into a copy, so that weights of the wrong shape can be dropped with sim
    // untouched.
    auto trial = std::make_unique<Simulator>(sim);
    const int code = ReadWeights(*trial);
    if (code == kOk && ShapesDiffer(trial->state)) {
        return kErrShapesDiffer;
    }
    // Other failures are copied back too, with whatever ReadWeights changed.
    sim = *trial;
    return code;
}

bool WeightFileFitsPatterns(const Simulator& sim)
{
    const auto trial = std::make_unique<Simulator>(sim);
    // An unreadable file counts as fitting, which leaves its error to the later read.
    return ReadWeights(*trial) != kOk || !ShapesDiffer(trial->state);
}

bool ShapesAgree(Simulator& sim, ShellUi& ui)
{
    if (!ShapesDiffer(sim.state)) {
        return true;
    }
    sim.state.lastError = kErrShapesDiffer;
    ReportLastError(sim, ui);
    return false;
}

bool ReportErrorAndBlankView(Simulator& sim, ShellUi& ui)
{
    SimulatorState& state = sim.state;
    const int code = state.lastError;
    if (SetErrorText(state, code) == kOk) {
        return false;
    }
    // Cleared so that the error is reported once; code keeps the value for the test below.
    state.lastError = kOk;
    if (code != kErrShapesDiffer) {
        state.displayMode = kDisplayFailed;
    }
    ui.ShowMessage(state.errorText);
    return true;
}

} // namespace nalvor
