// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// Shows the message of a pending lastError, clearing it first; does nothing when none is pending.
void ReportLastError(Simulator& sim, ShellUi& ui);

} // namespace nalvor
