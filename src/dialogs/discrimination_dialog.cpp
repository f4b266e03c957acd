// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/discrimination_dialog.h"

#include "commands/fields/field_ranges.h"

#include <QLabel>
#include <QLineEdit>

namespace nalvor {

// Asks for a single number through ModalDialog, which shows m_discrimination on opening and stores
// the typed value only if the check against kDiscriminationRange accepts it.
CDiscriminationDialog::CDiscriminationDialog(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("Representación de actividad"), 169, 78)
{
    QLabel* label =
        AddLabel(QStringLiteral("Introduzca el valor del factor discriminador"), 15, 9, 145, 9);
    const QLabel* range = AddLabel(QStringLiteral("(máximo 1., mínimo 0.)"), 47, 20, 77, 9);
    QLineEdit* discrimination =
        AddEditField(QStringLiteral("discrimination"), label, 73, 36, 26, 12);
    // The range label is no field's buddy, so its text reaches screen readers as the field's
    // description.
    discrimination->setAccessibleDescription(range->text());
    AddDefaultButton(QStringLiteral("Continuar"), 57, 55, 58, 19);
    AddCancelButton(QStringLiteral("Cancelar"), 124, 59, 37, 14);

    BindNumber(discrimination, m_discrimination, kDiscriminationRange);
}

} // namespace nalvor
