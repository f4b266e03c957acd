#pragma once

#include "dialogs/modal_dialog.h"

namespace nalvor {

// The parameters of a training run that starts from random weights.
class CRandomWeightsDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CRandomWeightsDialog(QWidget* parent = nullptr);

    float m_radius = 10.0F;
    float m_totalIterations = 220.0F;
    float m_learningRate = 0.4F;
    float m_deltaIterations = 200.0F;
    float m_epsilonIterations = 200.0F;
    float m_lowerLimit = -0.05F;
    float m_upperLimit = 0.05F;
    std::int16_t m_neuronsX = 10;
    std::int16_t m_neuronsY = 10;
    std::int16_t m_refreshEvery = 10;
};

} // namespace nalvor
