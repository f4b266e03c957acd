// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/learning_curve_log.h"
#include "display/report_content.h"
#include "engine/map_quality.h"

#include <string>
#include <vector>

namespace nalvor {

struct Simulator;
class ShellUi;

// Whether there is a map to report on, with patterns that it can take; when not, the user is
// told why.
bool MapReadyForReport(Simulator& sim, ShellUi& ui);

// What the report knows of the map: the runs that made it as the window recorded them (none
// when nothing is known of them), its learning curve and the curve's markers.
struct MapHistory
{
    std::vector<TrainingRunRecord> runs;
    std::vector<CurveRow> curve;
    std::vector<CurveMarker> markers;
};

// What the report tells of the map in memory: the weight file that holds it (empty when none
// does), and the window's runs and curve when they made it.
struct MapKnowledge
{
    std::string weightFile;
    MapHistory history;
};

MapKnowledge KnownOfMap(const Simulator& sim, LearningCurveLog& curve);

// The first page of the report on the map in memory, loaded from or saved as weightFile (empty
// when no file holds it), with its errors; dated as given.
ReportFirstPage SummarizeMap(const Simulator& sim, const std::string& weightFile,
    const MapHistory& history, const MapQuality& quality, const std::string& date);

// The pages that follow the first one: every pattern at its winner, the maximum activity, the
// weight analysis (with the discrimination and saturations in force), the U-matrix and the hit
// map; each says that it shows the map in memory, held by weightFile or by no file (empty).
std::vector<ReportDisplayPage> ReportDisplayPages(
    const Simulator& sim, const std::string& weightFile);

} // namespace nalvor
