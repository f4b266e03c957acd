// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "dialogs/modal_dialog.h"

namespace nalvor {

// The parameters of a training run that continues from a trained map, and of a change of
// parameters; the command fills the fields before the dialog opens.
class CPretrainedMapDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CPretrainedMapDialog(QWidget* parent = nullptr);

    float m_deltaIterations = kPretrainedMapDefaults.deltaIterations;
    float m_totalIterations = kPretrainedMapDefaults.totalIterations;
    float m_epsilonIterations = kPretrainedMapDefaults.epsilonIterations;
    std::int16_t m_refreshEvery = kPretrainedMapDefaults.refreshEvery;
    float m_learningRate = kPretrainedMapDefaults.learningRate;
    float m_radius = kPretrainedMapDefaults.radius;
};

} // namespace nalvor
