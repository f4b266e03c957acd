// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/pretrained_map_dialog.h"

#include "commands/fields/field_ranges.h"

#include <QLabel>
#include <QLineEdit>

namespace nalvor {

// Asks for the training settings of a map: learning rate, radius, three iteration counts and a
// refresh interval. The constructor only places the controls and binds the fields to members;
// ModalDialog shows them, checks them and stores them on acceptance.
CPretrainedMapDialog::CPretrainedMapDialog(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("MAPA PREENTRENADO"), 247, 115)
{
    QLabel* rateLabel = AddLabel(QStringLiteral("Ritmo de aprendizaje"), 6, 7, 127, 9);
    QLabel* radiusLabel = AddLabel(QStringLiteral("Radio de vecindad"), 6, 21, 132, 9);
    QLabel* epsilonLabel =
        AddLabel(QStringLiteral("Iteraciones hasta alcanzar eps = 0.01"), 6, 35, 137, 9);
    QLabel* deltaLabel =
        AddLabel(QStringLiteral("Iteraciones hasta alcanzar delta = 1"), 6, 50, 138, 9);
    QLabel* totalLabel =
        AddLabel(QStringLiteral("Iteraciones hasta finalizar entrenamiento"), 6, 65, 138, 9);
    QLabel* refreshLabel = AddLabel(QStringLiteral("Refresca pantalla cada"), 6, 81, 85, 9);
    // The end of the phrase that refreshLabel begins, placed after the field; it is no field's
    // buddy.
    AddLabel(QStringLiteral("iteraciones"), 114, 81, 50, 9);

    // Fields are created from top to bottom, which is also the order in which Tab visits them.
    QLineEdit* learningRate =
        AddEditField(QStringLiteral("learningRate"), rateLabel, 135, 6, 32, 11);
    QLineEdit* radius = AddEditField(QStringLiteral("radius"), radiusLabel, 140, 20, 27, 11);
    QLineEdit* epsilonIterations =
        AddEditField(QStringLiteral("epsilonIterations"), epsilonLabel, 144, 34, 22, 11);
    QLineEdit* deltaIterations =
        AddEditField(QStringLiteral("deltaIterations"), deltaLabel, 145, 49, 22, 11);
    QLineEdit* totalIterations =
        AddEditField(QStringLiteral("totalIterations"), totalLabel, 145, 64, 22, 11);
    QLineEdit* refreshEvery =
        AddEditField(QStringLiteral("refreshEvery"), refreshLabel, 93, 80, 18, 11);
    AddDefaultButton(QStringLiteral("ACEPTAR"), 183, 13, 50, 77);
    AddCancelButton(QStringLiteral("CANCELAR"), 183, 94, 50, 14);

    // The checks follow this order and not that of the screen: if both the total and the learning
    // rate are refused, the message concerns the total, and the rate is not converted until the
    // total passes.
    BindNumber(deltaIterations, m_deltaIterations, kIterationsRange);
    BindNumber(totalIterations, m_totalIterations, kIterationsRange);
    BindNumber(epsilonIterations, m_epsilonIterations, kIterationsRange);
    BindInteger(refreshEvery, m_refreshEvery, kRefreshEveryRange);
    BindNumber(learningRate, m_learningRate, kLearningRateRange);
    BindNumber(radius, m_radius, kRadiusRange);
}

} // namespace nalvor
