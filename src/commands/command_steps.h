// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct FileDialogSpec;
class ShellUi;

// The steps that the commands share.

void SetAllTypes(SimulatorState& state, int flag);

// A message box that the signal tone announces.
void PromptWithTone(ShellUi& ui, std::string_view text);

enum class AlsoPatternFile
{
    No,
    Yes,
};

// Asks for a file; a confirmed path goes into currentFile (and patternFile when asked).
bool ChooseCurrentFile(
    SimulatorState& state, ShellUi& ui, const FileDialogSpec& spec, AlsoPatternFile alsoPattern);

enum class PromptTone
{
    Without,
    With,
};

// Loads a pattern file chosen through the dialog when none is loaded yet; the prompt comes
// first. Leaves the result in lastError.
void ChoosePatternsIfNone(Simulator& sim, ShellUi& ui, const FileDialogSpec& spec, PromptTone tone);

// The weights that the analysis studies: those in memory, or else a file chosen and read.
// False, with the failure or the lack of weights reported, when there are none.
bool AnalysisWeightsReady(Simulator& sim, ShellUi& ui);

// Reports a pending lastError and leaves the view blank; whether there was one.
bool ReportErrorAndBlankView(Simulator& sim, ShellUi& ui);

} // namespace nalvor
