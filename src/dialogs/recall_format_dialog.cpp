// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/recall_format_dialog.h"

#include "dialogs/dialog_units.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace nalvor {

// Offers three radio buttons and turns the choice into a number. The constructor gives each button
// its place in the list as its group id, ShowFields checks the button whose id equals m_format,
// and SaveFields reads the id back.
CRecallFormatDialog::CRecallFormatDialog(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("SELECCION DE FORMATO"), 163, 51)
    , m_formats(new QButtonGroup(this))
{
    struct Choice
    {
        const char* text;
        QRect units;
    };
    // The order here defines the ids 0, 1 and 2, so reordering the rows changes what a stored
    // m_format means.
    const Choice choices[] = {
        { "Todos los patrones", QRect(11, 7, 73, 10) },
        { "Pausa por patrón", QRect(11, 19, 67, 10) },
        { "Actividad máxima", QRect(11, 33, 68, 10) },
    };
    int position = 0;
    for (const Choice& choice : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.text), this);
        const QRect& u = choice.units;
        button->setGeometry(Units(u.x(), u.y(), u.width(), u.height()));
        WidenToText(*button);
        m_formats->addButton(button, position++);
    }
    AddDefaultButton(QStringLiteral("Aceptar"), 95, 10, 50, 14);
    AddCancelButton(QStringLiteral("Cancelar"), 95, 26, 50, 14);
}

void CRecallFormatDialog::ShowFields()
{
    // An exclusive group cannot clear its last button, so the clearing is done without it.
    m_formats->setExclusive(false);
    for (QAbstractButton* button : m_formats->buttons()) {
        // An m_format of -1 matches no id and leaves all the buttons clear.
        button->setChecked(m_formats->id(button) == m_format);
    }
    m_formats->setExclusive(true);
}

bool CRecallFormatDialog::SaveFields()
{
    // An empty choice is not refused: -1 is stored and the save still succeeds.
    m_format = static_cast<std::int16_t>(m_formats->checkedId());
    return true;
}

} // namespace nalvor
