// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/shell/report_error.h"

#include "commands/shell/shell_ui.h"
#include "core/error_codes.h"
#include "core/simulator.h"

namespace nalvor {

// Shows a pending error once: lastError is cleared before the modal box opens, so nothing run
// meanwhile finds it still pending.
void ReportLastError(Simulator& sim, ShellUi& ui)
{
    if (SetErrorText(sim.state, sim.state.lastError) != kOk) {
        sim.state.lastError = kOk;
        ui.ShowMessage(sim.state.errorText);
    }
}

} // namespace nalvor
