// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/parameter_dialogs.h"

class QWidget;

namespace nalvor {

// The parameter dialogs of the commands, each run modally over the given window.
class QtParameterDialogs final : public ParameterDialogs
{
public:
    explicit QtParameterDialogs(QWidget* parent);

    bool RunRandomWeightsDialog(RandomWeightsValues& values) override;
    bool RunPretrainedMapDialog(PretrainedMapValues& values) override;
    std::optional<int> RunRecallFormatDialog() override;
    std::optional<float> RunDiscriminationDialog() override;
    std::optional<SaturationValues> RunSaturationDialog() override;
    bool RunImportDialog(ImportDialogValues& values) override;

private:
    QWidget* m_parent;
};

} // namespace nalvor
