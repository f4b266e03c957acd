// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalvor {

class IterationSource;
class TrainingObserver;

struct FileDialogSpec
{
    bool save = false;
    std::string_view title;
    std::string_view filter; // description and pattern pairs joined by '|', ending in "||"
    std::string_view proposedName;
    // For a dialog of the program's own, not of the original system's: the kind of file, whose
    // dialog opens in the folder last used for that kind; empty for a dialog that always opens
    // in the samples' folder.
    std::string_view folderKind;
};

// Everything the run cycle and the commands ask of the window: files, messages, sound
// and repaints. The program implements it with Qt; tests script the answers.
class ShellUi : public Sound
{
public:
    // The chosen full path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialogSpec& spec) = 0;
    // A modal message box captioned with the application title and one OK button.
    virtual void ShowMessage(std::string_view text) = 0;
    // Tells in the status bar, until the next command, what a command wrote and where; a shell
    // without a status bar says nothing.
    virtual void ShowStatus(std::string_view /*text*/) { }
    // Tells the screen reader alone, after what it has just read; a shell without one says
    // nothing.
    virtual void Announce(std::string_view /*text*/) { }

    virtual void RepaintAll() = 0;
    // Repaints only the counter region of the training display.
    virtual void RepaintCounters() = 0;
    // Whether the repaints reach a display; a shell that draws later, or never, needs no map
    // evaluated for them.
    virtual bool DrawsMap() const { return true; }

    // The low 16 bits of the calendar time that seed the generator.
    virtual std::uint16_t ClockSeed() = 0;

    // Who follows the training runs, if anyone.
    virtual TrainingObserver* Training() { return nullptr; }
    // Who trains the run's iterations when the engine does not train them here.
    virtual IterationSource* Iterations() { return nullptr; }
};

} // namespace nalvor
