#pragma once

#include "dialogs/modal_dialog.h"

namespace nalvor {

// The weight values that the weight analysis draws at full intensity.
class CSaturationDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CSaturationDialog(QWidget* parent = nullptr);

    float m_negativeSaturation = -5.0F;
    float m_positiveSaturation = 5.0F;
};

} // namespace nalvor
