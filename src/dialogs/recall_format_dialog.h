// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/modal_dialog.h"

class QButtonGroup;

namespace nalvor {

// How a trained map is recalled: all patterns at once, pattern by pattern, or maximum activity.
class CRecallFormatDialog : public ModalDialog
{
    Q_OBJECT

public:
    explicit CRecallFormatDialog(QWidget* parent = nullptr);

    // The position of the chosen button in the group, -1 when none is chosen.
    std::int16_t m_format = 0;

protected:
    void ShowFields() override;
    bool SaveFields() override;

private:
    QButtonGroup* m_formats;
};

} // namespace nalvor
