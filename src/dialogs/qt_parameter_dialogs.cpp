// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/qt_parameter_dialogs.h"

#include "dialogs/discrimination_dialog.h"
#include "dialogs/import_dialog.h"
#include "dialogs/pretrained_map_dialog.h"
#include "dialogs/random_weights_dialog.h"
#include "dialogs/recall_format_dialog.h"
#include "dialogs/saturation_dialog.h"

#include <cstdint>
#include <type_traits>

namespace nalvor {

namespace {

// Carries parameter values between the commands and the modal dialogs. Where a dialog edits
// existing values, RunOnValues copies them into its public fields, runs it and copies them back
// once it is accepted; the Exchange overload for the dialog type lists the field pairs, and
// Transfer moves each pair in the direction asked. Where a dialog only yields a choice,
// RunForChoice returns it in an optional. The import dialog has a path of its own, since it takes
// its values in the constructor and its scroll position and size are kept between runs.
enum class Direction
{
    ToDialog,
    FromDialog,
};

// Both parameters are plain references because either one can be the target. T must match on both
// sides, so a field whose type differs from its value needs its own overload.
template <typename T> void Transfer(T& field, T& value, Direction direction)
{
    if (direction == Direction::ToDialog) {
        field = value;
    } else {
        value = field;
    }
}

// The integer fields hold 16 bits; the ranges keep every accepted value within them.
void Transfer(std::int16_t& field, int& value, Direction direction)
{
    if (direction == Direction::ToDialog) {
        // A value must lie between -32768 and 32767 here: narrowing 70000 to 16 bits would leave
        // 4464.
        field = static_cast<std::int16_t>(value);
    } else {
        value = field;
    }
}

// Each field once, for both ways.
void Exchange(CRandomWeightsDialog& dialog, RandomWeightsValues& values, Direction direction)
{
    // The pairs are independent, so their order is free. A field left out of this list would open
    // on the dialog's default, and what the user typed in it would be lost.
    Transfer(dialog.m_radius, values.radius, direction);
    Transfer(dialog.m_totalIterations, values.totalIterations, direction);
    Transfer(dialog.m_learningRate, values.learningRate, direction);
    Transfer(dialog.m_deltaIterations, values.deltaIterations, direction);
    Transfer(dialog.m_epsilonIterations, values.epsilonIterations, direction);
    Transfer(dialog.m_lowerLimit, values.lowerLimit, direction);
    Transfer(dialog.m_upperLimit, values.upperLimit, direction);
    Transfer(dialog.m_neuronsX, values.neuronsX, direction);
    Transfer(dialog.m_neuronsY, values.neuronsY, direction);
    Transfer(dialog.m_refreshEvery, values.refreshEvery, direction);
}

void Exchange(CPretrainedMapDialog& dialog, PretrainedMapValues& values, Direction direction)
{
    Transfer(dialog.m_deltaIterations, values.deltaIterations, direction);
    Transfer(dialog.m_totalIterations, values.totalIterations, direction);
    Transfer(dialog.m_epsilonIterations, values.epsilonIterations, direction);
    Transfer(dialog.m_refreshEvery, values.refreshEvery, direction);
    Transfer(dialog.m_learningRate, values.learningRate, direction);
    Transfer(dialog.m_radius, values.radius, direction);
}

// Opens the dialog on the values given; only a confirmed dialog changes them.
template <typename Dialog, typename Values> bool RunOnValues(QWidget* parent, Values& values)
{
    // The dialog is a local object, so it is destroyed on return whether or not it has a parent.
    Dialog dialog(parent);
    Exchange(dialog, values, Direction::ToDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    Exchange(dialog, values, Direction::FromDialog);
    return true;
}

// What the confirmed dialog chose, or nothing when it is cancelled.
template <typename Dialog, typename Choice>
std::optional<std::invoke_result_t<Choice, const Dialog&>> RunForChoice(
    QWidget* parent, Choice choice)
{
    Dialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The choice must come back by value, because the dialog it was read from ends with this call.
    return choice(dialog);
}

} // namespace

QtParameterDialogs::QtParameterDialogs(QWidget* parent)
    : m_parent(parent)
{
}

bool QtParameterDialogs::RunRandomWeightsDialog(RandomWeightsValues& values)
{
    return RunOnValues<CRandomWeightsDialog>(m_parent, values);
}

bool QtParameterDialogs::RunPretrainedMapDialog(PretrainedMapValues& values)
{
    return RunOnValues<CPretrainedMapDialog>(m_parent, values);
}

std::optional<int> QtParameterDialogs::RunRecallFormatDialog()
{
    // The return type of the lambda decides the type of the optional, so the cast makes it an
    // optional int.
    return RunForChoice<CRecallFormatDialog>(m_parent,
        [](const CRecallFormatDialog& dialog) { return static_cast<int>(dialog.m_format); });
}

std::optional<float> QtParameterDialogs::RunDiscriminationDialog()
{
    return RunForChoice<CDiscriminationDialog>(
        m_parent, [](const CDiscriminationDialog& dialog) { return dialog.m_discrimination; });
}

std::optional<SaturationValues> QtParameterDialogs::RunSaturationDialog()
{
    return RunForChoice<CSaturationDialog>(m_parent, [](const CSaturationDialog& dialog) {
        return SaturationValues { dialog.m_negativeSaturation, dialog.m_positiveSaturation };
    });
}

bool QtParameterDialogs::RunImportDialog(ImportDialogValues& values)
{
    CImportDialog dialog(m_parent, values);
    // The remembered place counts only for the table it was recorded with; another table opens at
    // the dialog's own size and scroll position.
    if (values.tablePath == m_importTable) {
        dialog.resize(m_importSize);
        dialog.ScrollPreviewTo(m_importScroll);
    }
    const int result = dialog.exec();
    // Stored before the result is looked at, so a cancelled dialog is remembered too, and before
    // the assignment below can bring in another path.
    m_importTable = values.tablePath;
    m_importScroll = dialog.PreviewScroll();
    m_importSize = dialog.size();
    if (result != QDialog::Accepted) {
        return false;
    }
    values = dialog.Values();
    return true;
}

} // namespace nalvor
