// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/run_cycle.h"
#include "commands/shell/parameter_dialogs.h"
#include "commands/shell/shell_ui.h"

#include <string>
#include <utility>

namespace nalvor {

// What the window's commands ask of the shell, for the page's use of them: the messages they
// show are kept for the page to show beside the button, and the page draws on its own.
class PageShell final : public ShellUi, public ParameterDialogs
{
public:
    std::optional<std::string> ChooseFile(const FileDialogSpec&) override { return std::nullopt; }
    void ShowMessage(std::string_view text) override { m_message = text; }
    void RepaintAll() override { m_refreshed = true; }
    void RepaintCounters() override { }
    // The page draws between slices of a run, and evaluates the map then.
    bool DrawsMap() const override { return false; }
    // The seed of the page's form, which stands for the window's clock.
    std::uint16_t ClockSeed() override { return m_seed; }
    TrainingObserver* Training() override { return m_training; }
    IterationSource* Iterations() override { return m_iterations; }
    void Tone(unsigned, unsigned) override { }
    void Delay(unsigned) override { }

    // The page's forms ask for the values before a command runs; these are never opened.
    // The recall asks for the format that the page has chosen, if any.
    bool RunRandomWeightsDialog(RandomWeightsValues&) override { return false; }
    bool RunPretrainedMapDialog(PretrainedMapValues&) override { return false; }
    std::optional<int> RunRecallFormatDialog() override { return m_recallFormat; }
    std::optional<float> RunDiscriminationDialog() override { return std::nullopt; }
    std::optional<SaturationValues> RunSaturationDialog() override { return std::nullopt; }

    [[nodiscard]] const std::string& Message() const { return m_message; }
    void ClearMessage() { m_message.clear(); }
    void SetSeed(std::uint16_t seed) { m_seed = seed; }
    void FollowTraining(TrainingObserver* training) { m_training = training; }
    void TrainWith(IterationSource* iterations) { m_iterations = iterations; }
    // Whether the whole map was redrawn since the last call.
    bool TakeRefreshed() { return std::exchange(m_refreshed, false); }
    // The format the page's button asks the recall for.
    void ChooseRecallFormat(int format) { m_recallFormat = format; }

private:
    std::string m_message;
    std::optional<int> m_recallFormat;
    std::uint16_t m_seed = 0;
    TrainingObserver* m_training = nullptr;
    IterationSource* m_iterations = nullptr;
    bool m_refreshed = false;
};

} // namespace nalvor
