/*
 * Provides the steps that the shell's commands share: asking for a file, making sure patterns are
 * in memory, reporting a failed display and carrying training values to and from a dialog. Each
 * works on the simulator's state, and those that talk to the user do so through ShellUi. Results
 * pass through the state: a chosen path is stored there before the read, and the read's code goes
 * to lastError for a later step to report.
 */
#include "app/command_steps.h"

#include "app/dialog_values.h"
#include "app/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"
#include "files/pattern_file.h"

namespace nalvor {

void SetAllTypes(SimulatorState& state, int flag) { state.typeEnabled.fill(flag); }

void PromptWithTone(ShellUi& ui, std::string_view text)
{
    ui.Tone(kSignalFrequency, kSignalMs);
    ui.ShowMessage(text);
}

// Returns false when the user cancels, and both file names then stay as they were.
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
    constexpr std::string_view kPrompt = "Seleccione el fichero de Patrones";
    if (tone == PromptTone::With) {
        PromptWithTone(ui, kPrompt);
    } else {
        ui.ShowMessage(kPrompt);
    }
    // The path must be in the state first, since ReadPatterns is given nothing but the simulator.
    // On cancel, lastError keeps its value.
    if (ChooseCurrentFile(sim.state, ui, spec, AlsoPatternFile::Yes)) {
        sim.state.lastError = ReadPatterns(sim);
    }
}

// Clears the pending code once its text is fetched, so it is not reported twice, and marks the
// display as failed before the message is shown.
bool ReportFailedDisplay(Simulator& sim, ShellUi& ui)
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

PretrainedMapValues PretrainedValuesFrom(const SimulatorState& state)
{
    PretrainedMapValues values;
    values.deltaIterations = static_cast<float>(state.deltaIterations);
    values.totalIterations = static_cast<float>(state.totalIterations);
    values.epsilonIterations = static_cast<float>(state.epsilonIterations);
    values.refreshEvery = state.refreshEvery;
    values.learningRate = static_cast<float>(state.epsilon);
    values.radius = static_cast<float>(state.delta);
    return values;
}

void ApplyPretrainedValues(SimulatorState& state, const PretrainedMapValues& values)
{
    state.deltaIterations = values.deltaIterations;
    state.totalIterations = static_cast<int>(values.totalIterations);
    state.epsilonIterations = values.epsilonIterations;
    state.refreshEvery = values.refreshEvery;
    state.epsilon0 = values.learningRate;
    state.delta0 = values.radius;
}

} // namespace nalvor
