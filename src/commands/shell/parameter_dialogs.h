// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "commands/fields/import_values.h"

#include <optional>

namespace nalvor {

// The parameter dialogs as the commands use them. The program opens the real dialogs; tests
// script the answers.
class ParameterDialogs
{
public:
    virtual ~ParameterDialogs() = default;

    // Each opens with the values given and, when confirmed, leaves the accepted ones there.
    virtual bool RunRandomWeightsDialog(RandomWeightsValues& values) = 0;
    virtual bool RunPretrainedMapDialog(PretrainedMapValues& values) = 0;
    // The chosen format (-1 when no button is chosen), or nothing when cancelled.
    virtual std::optional<int> RunRecallFormatDialog() = 0;
    virtual std::optional<float> RunDiscriminationDialog() = 0;
    virtual std::optional<SaturationValues> RunSaturationDialog() = 0;
    // A front end without the import dialog leaves the import cancelled.
    virtual bool RunImportDialog(ImportDialogValues& /*values*/) { return false; }
};

} // namespace nalvor
