// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "dialogs/modal_dialog.h"

namespace nalvor {

// The parameters of a training run that starts from random weights.
class CRandomWeightsDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CRandomWeightsDialog(QWidget* parent = nullptr);

    // The constructor binds these members to edit fields, and Exchange copies them from and to the
    // command's values. A dialog opened without that copy starts on the defaults.
    float m_radius = kRandomWeightsDefaults.radius;
    float m_totalIterations = kRandomWeightsDefaults.totalIterations;
    float m_learningRate = kRandomWeightsDefaults.learningRate;
    float m_deltaIterations = kRandomWeightsDefaults.deltaIterations;
    float m_epsilonIterations = kRandomWeightsDefaults.epsilonIterations;
    float m_lowerLimit = kRandomWeightsDefaults.lowerLimit;
    float m_upperLimit = kRandomWeightsDefaults.upperLimit;
    // The integer members have 16 bits, so their ranges must stay within that width, and Exchange
    // moves them through the integer overload of Transfer.
    std::int16_t m_neuronsX = kRandomWeightsDefaults.neuronsX;
    std::int16_t m_neuronsY = kRandomWeightsDefaults.neuronsY;
    std::int16_t m_refreshEvery = kRandomWeightsDefaults.refreshEvery;
};

} // namespace nalvor
