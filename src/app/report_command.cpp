// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "commands/command_steps.h"
#include "commands/report/practice_report.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"
#include "engine/saved_map_quality.h"
#include "files/replace_file.h"
#include "render/repeatable_output.h"
#include "render/report_pdf.h"

#include <QSettings>

namespace nalvor {

namespace {

// The last field becomes the settings key "carpetas/informes", under which ChooseFile remembers
// the folder of the last report chosen.
constexpr FileDialogSpec kReportDialog { true, "Informe de la práctica",
    "Informe PDF (*.pdf)|*.pdf||", "informe.pdf", "informes" };
const QString kStudentKey = QStringLiteral("informe/alumno");

} // namespace

void PracticeReportCommand(
    Simulator& sim, LearningCurveLog& curve, ShellUi& ui, const StudentQuestion& askStudent)
{
    // Checked before any question, so that nobody types a name for a report that cannot be made.
    if (!MapReadyForReport(sim, ui)) {
        return;
    }
    QSettings settings;
    const std::optional<std::string> student =
        askStudent(settings.value(kStudentKey).toString().toStdString());
    // Only a missing answer cancels; an empty name goes on and is stored like any other.
    if (!student) {
        return;
    }
    // Stored before the file dialog, so the name is kept even when that dialog is cancelled.
    settings.setValue(kStudentKey, QString::fromStdString(*student));
    const auto path = ui.ChooseFile(kReportDialog);
    if (!path) {
        return;
    }
    const MapKnowledge known = KnownOfMap(sim, curve);
    // A saved quality wins over the measured one, but value_or evaluates its argument either way,
    // so the measurement runs every time.
    const MapQuality quality = SavedMapQuality(sim).value_or(MeasureMapQuality(sim));
    ReportFirstPage first =
        SummarizeMap(sim, known.weightFile, known.history, quality, DocumentDate());
    first.student = *student;
    // The literals are joined at compile time, so NALVOR_VERSION must be a quoted string.
    first.program = "Nalvor " NALVOR_VERSION;
    if (!WriteReportPdf(*path, first, ReportDisplayPages(sim, known.weightFile))) {
        ui.ShowMessage(WithLastSaveReason("No se puede grabar el informe"));
        return;
    }
    TellWritten(ui, "Informe grabado", *path);
}

} // namespace nalvor
