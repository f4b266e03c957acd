#pragma once

#include "dialogs/modal_dialog.h"

namespace nalvor {

// The parameters of a training run that continues from a trained map, and of a change of
// parameters; the command fills the fields before the dialog opens.
class CPretrainedMapDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CPretrainedMapDialog(QWidget* parent = nullptr);

    float m_deltaIterations = 0.0F;
    float m_totalIterations = 0.0F;
    float m_epsilonIterations = 0.0F;
    std::int16_t m_refreshEvery = 10;
    float m_learningRate = 0.0F;
    float m_radius = 0.0F;
};

} // namespace nalvor
