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

// In the status bar, after a file was written: what it holds and where, "Pesos grabados en «…»".
void TellWritten(ShellUi& ui, std::string_view what, std::string_view path);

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

enum class WeightsUse
{
    Alone,
    WithPatterns,
};

// The weights that the analysis studies: those in memory, or else a file chosen and read,
// refused when they are to be used with patterns of another shape. False, with the failure or
// the lack of weights reported, when there are none.
bool AnalysisWeightsReady(Simulator& sim, ShellUi& ui, WeightsUse use = WeightsUse::Alone);

// Reads the weight file in currentFile as ReadWeights does, unless its weights are for inputs
// of another shape than the patterns in memory: then nothing changes and the code says so.
[[nodiscard]] int ReadWeightsForPatterns(Simulator& sim);

// Whether the weight file in currentFile, read, would fit the patterns in memory; a file that
// cannot be read is left to the read that reports it.
bool WeightFileFitsPatterns(const Simulator& sim);

// Whether the patterns and the weights in memory may be used together; when not, the refusal
// is reported and nothing else changes.
bool ShapesAgree(Simulator& sim, ShellUi& ui);

// Reports a pending lastError and leaves the view blank, unless the error refuses patterns and
// weights of different shapes, which leaves the view as it was; whether there was one.
bool ReportErrorAndBlankView(Simulator& sim, ShellUi& ui);

} // namespace nalvor
