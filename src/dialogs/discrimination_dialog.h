// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator_state.h"
#include "dialogs/modal_dialog.h"

namespace nalvor {

// The discrimination factor of the maximum-activity map.
class CDiscriminationDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CDiscriminationDialog(QWidget* parent = nullptr);

    float m_discrimination = kDefaultDiscrimination;
};

} // namespace nalvor
