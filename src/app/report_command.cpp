// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "commands/practice_report.h"
#include "commands/shell_ui.h"
#include "core/simulator.h"
#include "engine/saved_map_quality.h"
#include "render/report_pdf.h"

#include <QDate>

namespace nalvor {

namespace {

constexpr FileDialogSpec kReportDialog { true, "Informe de la práctica",
    "Informe PDF (*.pdf)|*.pdf||", "informe.pdf" };

} // namespace

void PracticeReportCommand(Simulator& sim, LearningCurveLog& curve, ShellUi& ui)
{
    if (!MapReadyForReport(sim, ui)) {
        return;
    }
    const auto path = ui.ChooseFile(kReportDialog);
    if (!path) {
        return;
    }
    const MapKnowledge known = KnownOfMap(sim, curve);
    const MapQuality quality = SavedMapQuality(sim).value_or(MeasureMapQuality(sim));
    const std::string date =
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    if (!WriteReportPdf(*path, SummarizeMap(sim, known.weightFile, known.history, quality, date),
            ReportDisplayPages(sim))) {
        ui.ShowMessage("No se puede grabar el informe");
    }
}

} // namespace nalvor
