// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/saturation_dialog.h"

#include "commands/fields/field_ranges.h"

#include <QLabel>
#include <QLineEdit>

namespace nalvor {

// Builds a small form with one edit field for the positive weights and one for the negative ones,
// then binds each to its member with a range of its own.
CSaturationDialog::CSaturationDialog(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("Selección de valores de saturacion"), 167, 50)
{
    QLabel* positiveLabel = AddLabel(QStringLiteral("Pesos positivos ....."), 7, 14, 69, 11);
    QLabel* negativeLabel = AddLabel(QStringLiteral("Pesos negativos ..."), 7, 32, 64, 12);
    QLineEdit* positive =
        AddEditField(QStringLiteral("positiveSaturation"), positiveLabel, 78, 11, 15, 11);
    QLineEdit* negative =
        AddEditField(QStringLiteral("negativeSaturation"), negativeLabel, 78, 28, 15, 11);
    // The buttons form a column from 108 on, clear of the edit fields, which end at 78 + 15 = 93.
    AddDefaultButton(QStringLiteral("Aceptar"), 108, 3, 50, 22);
    AddCancelButton(QStringLiteral("Cancelar"), 108, 30, 50, 14);

    // Checked negative first, although the positive field comes first in tab order.
    BindNumber(negative, m_negativeSaturation, kNegativeSaturationRange);
    BindNumber(positive, m_positiveSaturation, kPositiveSaturationRange);
}

} // namespace nalvor
