// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class LearningCurveLog;
class ShellUi;

// "Informe de la práctica...": asks where to save the report of the map in memory and writes it,
// with the runs and the curve of the map when the window trained it.
void PracticeReportCommand(Simulator& sim, LearningCurveLog& curve, ShellUi& ui);

} // namespace nalvor
