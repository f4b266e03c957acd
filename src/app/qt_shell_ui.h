// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pulse_sound.h"
#include "app/sample_folder.h"
#include "commands/shell/shell_ui.h"
#include "core/clock.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace nalvor {

class CNalvorView;
class MessagePane;

// Turns "desc|pattern|desc|pattern||" into Qt's name filters "desc (pattern)".
QStringList QtNameFilters(std::string_view filter);

// The window's side of the commands and the run cycle: Qt dialogs, message boxes, repaints
// of the view and the tone.
class QtShellUi final : public ShellUi
{
public:
    QtShellUi() = default;

    // The window that owns the dialogs, the view that the repaints reach, who follows the
    // training runs, and the status bar's pane that tells what was written.
    void Attach(
        QWidget* window, CNalvorView* view, TrainingObserver* training, MessagePane* messages);

    std::optional<std::string> ChooseFile(const FileDialogSpec& spec) override;
    void ShowMessage(std::string_view text) override;
    void ShowStatus(std::string_view text) override;
    void Announce(std::string_view text) override;
    void RepaintAll() override;
    void RepaintCounters() override;
    std::uint16_t ClockSeed() override;
    TrainingObserver* Training() override { return m_training; }
    void Tone(unsigned frequency, unsigned durationMs) override;
    void Delay(unsigned milliseconds) override;

private:
    QPointer<QWidget> m_window;
    QPointer<CNalvorView> m_view;
    QPointer<MessagePane> m_messages;
    TrainingObserver* m_training = nullptr;
    PulseSound m_sound;
    SystemClock m_clock;
    SampleFolder m_samples;
};

} // namespace nalvor
