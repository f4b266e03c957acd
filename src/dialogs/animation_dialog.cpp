// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/animation_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nalvor {

namespace {

// Asks for the size, frame time and colours of a GIF animation and hands them back as one value.
// The constructor fills the controls from the values passed in, and Values reads them again, so a
// caller opens the dialog and reads the result once it is accepted. SpinBox sets the range before
// the value because a new QSpinBox holds 0 to 99 and would cut a larger value down to 99.
QSpinBox* SpinBox(QWidget* parent, IntegerRange range, int value, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setRange(range.low, range.high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

} // namespace

CAnimationDialog::CAnimationDialog(QWidget* parent, const AnimationValues& values)
    : QDialog(parent)
    , m_width(SpinBox(this, kAnimationSideRange, values.width))
    , m_height(SpinBox(this, kAnimationSideRange, values.height))
    // The GIF counts hundredths of a second.
    , m_delay(SpinBox(this, kAnimationDelayRange, values.delayMs, 10))
    , m_printColours(new QCheckBox(
          QStringLiteral("Con los colores de la impresión: etiquetas y leyenda en negro"), this))
{
    setWindowTitle(QStringLiteral("Guardar animación (GIF)"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Un cuadro por cada refresco de la historia del "
                                            "entrenamiento, como lo dibujó la ventana."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Anchura de los cuadros (píxeles):"), m_width);
    form->addRow(QStringLiteral("Altura de los cuadros (píxeles):"), m_height);
    // The step of 10 governs only the arrows: 45 typed by hand, where the range admits it, comes
    // back from Values as 45.
    form->addRow(QStringLiteral("Milisegundos de cada cuadro:"), m_delay);
    layout->addLayout(form);
    layout->addWidget(new QLabel(
        QStringLiteral("El último cuadro dura al menos %1 ms.").arg(kLastAnimationFrameMs), this));
    m_printColours->setChecked(values.printColours);
    layout->addWidget(m_printColours);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // Nothing is checked on the way out, since the spin boxes already hold their numbers within
    // range.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

AnimationValues CAnimationDialog::Values() const
{
    // The values are matched by position, so this order has to follow that of AnimationValues.
    return { m_width->value(), m_height->value(), m_delay->value(), m_printColours->isChecked() };
}

} // namespace nalvor
