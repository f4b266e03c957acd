// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/parameter_dialogs.h"
#include "commands/shell_ui.h"

#include <string>

namespace nalvor {

// What the window's commands ask of the shell, for the page's use of them: the messages they
// show are kept for the page to show beside the button, and the page draws on its own.
class PageShell final : public ShellUi, public ParameterDialogs
{
public:
    std::optional<std::string> ChooseFile(const FileDialogSpec&) override { return std::nullopt; }
    void ShowMessage(std::string_view text) override { m_message = text; }
    void RepaintAll() override { }
    void RepaintCounters() override { }
    std::uint16_t ClockSeed() override { return 0; }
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
    // The format the page's button asks the recall for.
    void ChooseRecallFormat(int format) { m_recallFormat = format; }

private:
    std::string m_message;
    std::optional<int> m_recallFormat;
};

} // namespace nalvor
