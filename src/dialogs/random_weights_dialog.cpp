// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/random_weights_dialog.h"

#include "commands/fields/field_ranges.h"

#include <QLabel>
#include <QLineEdit>

namespace nalvor {

// Builds the form for a training run from random weights, all within the constructor. Frames and
// labels come first, because each edit field is handed its label, and the bindings come last,
// because they need the finished edit fields. The order of creation gives the tab order, while the
// order of binding gives the order in which the fields are checked. Each binding ties an edit
// field to a public member and to the range it must keep.
CRandomWeightsDialog::CRandomWeightsDialog(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("APRENDIZAJE CON PESOS ALEATORIOS"), 331, 194)
{
    // Positions and sizes share the units of the 331 by 194 dialog: the training frame starts at
    // 170 and is 147 wide, so it ends at 317.
    AddGroupBox(QStringLiteral("Pesos aleatorios"), 10, 47, 100, 44);
    AddGroupBox(QStringLiteral("Parámetros de entrenamiento"), 170, 15, 147, 80);
    AddGroupBox(QStringLiteral("Iteraciones"), 10, 100, 215, 92);
    AddIcon(5, 10);

    QLabel* upperLabel = AddLabel(QStringLiteral("Límite superior"), 15, 58, 52, 9);
    QLabel* lowerLabel = AddLabel(QStringLiteral("Límite inferior"), 15, 74, 52, 9);
    QLabel* xLabel = AddLabel(QStringLiteral("Neuronas en la dirección X"), 175, 27, 115, 9);
    QLabel* yLabel = AddLabel(QStringLiteral("Neuronas en la dirección Y"), 175, 43, 115, 9);
    QLabel* rateLabel = AddLabel(QStringLiteral("Ritmo inicial de aprendizaje"), 175, 59, 107, 9);
    QLabel* radiusLabel = AddLabel(QStringLiteral("Radio inicial de vecindad"), 175, 75, 114, 9);
    QLabel* epsilonLabel = AddLabel(
        QStringLiteral("Número de iteraciones hasta alcanzar eps = 0.01"), 14, 112, 181, 9);
    QLabel* deltaLabel =
        AddLabel(QStringLiteral("Número de iteraciones hasta alcanzar delta = 1"), 14, 129, 181, 9);
    QLabel* totalLabel = AddLabel(
        QStringLiteral("Número de iteraciones hasta finalizar entrenamiento"), 14, 145, 181, 9);
    QLabel* refreshLabel = AddLabel(QStringLiteral("Refresca pantalla cada"), 14, 158, 80, 9);
    // This text only completes the sentence after the refresh field, which ends at 95 + 16 = 111,
    // so no edit field needs its pointer.
    AddLabel(QStringLiteral("iteraciones"), 114, 158, 50, 9);

    QLineEdit* upperLimit = AddEditField(QStringLiteral("upperLimit"), upperLabel, 69, 57, 31, 11);
    QLineEdit* lowerLimit = AddEditField(QStringLiteral("lowerLimit"), lowerLabel, 69, 73, 31, 11);
    // The four fields of this frame differ in width but end on one line: 292 + 14, 284 + 22 and
    // 291 + 15 all give 306.
    QLineEdit* neuronsX = AddEditField(QStringLiteral("neuronsX"), xLabel, 292, 25, 14, 12);
    QLineEdit* neuronsY = AddEditField(QStringLiteral("neuronsY"), yLabel, 292, 41, 14, 12);
    QLineEdit* learningRate =
        AddEditField(QStringLiteral("learningRate"), rateLabel, 284, 57, 22, 12);
    QLineEdit* radius = AddEditField(QStringLiteral("radius"), radiusLabel, 291, 73, 15, 12);
    QLineEdit* epsilonIterations =
        AddEditField(QStringLiteral("epsilonIterations"), epsilonLabel, 196, 110, 21, 12);
    QLineEdit* deltaIterations =
        AddEditField(QStringLiteral("deltaIterations"), deltaLabel, 196, 127, 21, 12);
    QLineEdit* totalIterations =
        AddEditField(QStringLiteral("totalIterations"), totalLabel, 196, 143, 21, 12);
    QLineEdit* refreshEvery =
        AddEditField(QStringLiteral("refreshEvery"), refreshLabel, 95, 156, 16, 13);
    AddDefaultButton(QStringLiteral("ACEPTAR"), 241, 105, 78, 61);
    AddCancelButton(QStringLiteral("CANCELAR"), 258, 170, 45, 17);

    // This order is not that of the form: the radius is bound first although its field is the
    // sixth to be created.
    BindNumber(radius, m_radius, kRadiusRange);
    BindNumber(totalIterations, m_totalIterations, kIterationsRange);
    BindNumber(learningRate, m_learningRate, kLearningRateRange);
    BindNumber(deltaIterations, m_deltaIterations, kIterationsRange);
    BindNumber(epsilonIterations, m_epsilonIterations, kIterationsRange);
    BindNumber(lowerLimit, m_lowerLimit, kLowerLimitRange);
    BindNumber(upperLimit, m_upperLimit, kUpperLimitRange);
    // BindInteger serves the 16-bit members. The three iteration counts are floats and therefore
    // go through BindNumber above.
    BindInteger(neuronsX, m_neuronsX, kNeuronsRange);
    BindInteger(neuronsY, m_neuronsY, kNeuronsRange);
    BindInteger(refreshEvery, m_refreshEvery, kRefreshEveryRange);
}

} // namespace nalvor
