#include "dialogs/qt_parameter_dialogs.h"

#include "dialogs/discrimination_dialog.h"
#include "dialogs/pretrained_map_dialog.h"
#include "dialogs/random_weights_dialog.h"
#include "dialogs/recall_format_dialog.h"
#include "dialogs/saturation_dialog.h"

namespace nalvor {

QtParameterDialogs::QtParameterDialogs(QWidget* parent)
    : m_parent(parent)
{
}

bool QtParameterDialogs::RunRandomWeightsDialog(RandomWeightsValues& values)
{
    CRandomWeightsDialog dialog(m_parent);
    dialog.m_radius = values.radius;
    dialog.m_totalIterations = values.totalIterations;
    dialog.m_learningRate = values.learningRate;
    dialog.m_deltaIterations = values.deltaIterations;
    dialog.m_epsilonIterations = values.epsilonIterations;
    dialog.m_lowerLimit = values.lowerLimit;
    dialog.m_upperLimit = values.upperLimit;
    dialog.m_neuronsX = static_cast<std::int16_t>(values.neuronsX);
    dialog.m_neuronsY = static_cast<std::int16_t>(values.neuronsY);
    dialog.m_refreshEvery = static_cast<std::int16_t>(values.refreshEvery);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    values.radius = dialog.m_radius;
    values.totalIterations = dialog.m_totalIterations;
    values.learningRate = dialog.m_learningRate;
    values.deltaIterations = dialog.m_deltaIterations;
    values.epsilonIterations = dialog.m_epsilonIterations;
    values.lowerLimit = dialog.m_lowerLimit;
    values.upperLimit = dialog.m_upperLimit;
    values.neuronsX = dialog.m_neuronsX;
    values.neuronsY = dialog.m_neuronsY;
    values.refreshEvery = dialog.m_refreshEvery;
    return true;
}

bool QtParameterDialogs::RunPretrainedMapDialog(PretrainedMapValues& values)
{
    CPretrainedMapDialog dialog(m_parent);
    dialog.m_deltaIterations = values.deltaIterations;
    dialog.m_totalIterations = values.totalIterations;
    dialog.m_epsilonIterations = values.epsilonIterations;
    dialog.m_refreshEvery = static_cast<std::int16_t>(values.refreshEvery);
    dialog.m_learningRate = values.learningRate;
    dialog.m_radius = values.radius;
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    values.deltaIterations = dialog.m_deltaIterations;
    values.totalIterations = dialog.m_totalIterations;
    values.epsilonIterations = dialog.m_epsilonIterations;
    values.refreshEvery = dialog.m_refreshEvery;
    values.learningRate = dialog.m_learningRate;
    values.radius = dialog.m_radius;
    return true;
}

std::optional<int> QtParameterDialogs::RunRecallFormatDialog()
{
    CRecallFormatDialog dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.m_format;
}

std::optional<float> QtParameterDialogs::RunDiscriminationDialog()
{
    CDiscriminationDialog dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.m_discrimination;
}

std::optional<SaturationValues> QtParameterDialogs::RunSaturationDialog()
{
    CSaturationDialog dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return SaturationValues { dialog.m_negativeSaturation, dialog.m_positiveSaturation };
}

} // namespace nalvor
