// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

class RunHistory;
class ShellUi;

// "Guardar animación (GIF)...": asks where, and writes the history of the window's runs as
// nalvor-cli animate writes the history of its own, frame by frame as the window drew it, with
// animate's size, colours and delays.
void SaveAnimationCommand(const RunHistory& history, ShellUi& ui);

} // namespace nalvor
