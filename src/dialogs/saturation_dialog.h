// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/dialog_values.h"
#include "dialogs/modal_dialog.h"

namespace nalvor {

// The weight values that the weight analysis draws at full intensity.
class CSaturationDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CSaturationDialog(QWidget* parent = nullptr);

    float m_negativeSaturation = kSaturationDefaults.negativeSaturation;
    float m_positiveSaturation = kSaturationDefaults.positiveSaturation;
};

} // namespace nalvor
