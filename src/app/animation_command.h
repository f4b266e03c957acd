// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/history_animation.h"

#include <functional>
#include <optional>

namespace nalvor {

class RunHistory;
class ShellUi;

// Asks for the animation's options, proposing those given last; nothing when the user cancels.
using AnimationQuestion =
    std::function<std::optional<AnimationValues>(const AnimationValues& last)>;

// "Guardar animación (GIF)...": asks for the options and where, and writes the history of the
// window's runs as nalvor-cli animate writes the history of its own, frame by frame as the
// window drew it, with animate's options. The options are remembered for the next animation.
void SaveAnimationCommand(
    const RunHistory& history, ShellUi& ui, const AnimationQuestion& askOptions);

} // namespace nalvor
