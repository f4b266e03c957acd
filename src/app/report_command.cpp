// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "commands/learning_curve_log.h"
#include "commands/map_match.h"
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
    const SimulatorState& state = sim.state;
    if (state.patternsLoaded == 0 || state.weightsLoaded == 0 || state.patternCount <= 0) {
        ui.ShowMessage("El informe necesita un mapa y sus patrones en memoria");
        return;
    }
    const auto path = ui.ChooseFile(kReportDialog);
    if (!path) {
        return;
    }
    curve.FinishMeasuring();
    MapHistory history;
    if (curve.DescribesMap(sim)) {
        history = { curve.Runs(), curve.Rows(), curve.Markers() };
    }
    const MapQuality quality = SavedMapQuality(sim).value_or(MeasureMapQuality(sim));
    const std::string date =
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    // After a run whose save was cancelled, currentFile still names the starting snapshot.
    const std::string weightFile = FileHoldsMap(sim, state.currentFile) ? state.currentFile : "";
    if (!WriteReportPdf(*path, SummarizeMap(sim, weightFile, history, quality, date),
            ReportDisplayPages(sim))) {
        ui.ShowMessage("No se puede grabar el informe");
    }
}

} // namespace nalvor
