// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/shell/parameter_dialogs.h"

#include <QPoint>
#include <QSize>
#include <string>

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
    // The import dialog as it was left for this table: opened again after a refusal, it shows
    // the same place at the same size.
    std::string m_importTable;
    QPoint m_importScroll;
    QSize m_importSize;
};

} // namespace nalvor
