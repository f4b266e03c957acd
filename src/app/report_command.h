// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace nalvor {

struct Simulator;
class LearningCurveLog;
class ShellUi;

// Asks for the student's name, proposing the one given last; nothing when the user cancels.
using StudentQuestion = std::function<std::optional<std::string>(const std::string& last)>;

// "Informe de la práctica...": asks for the student's name and where to save the report of the
// map in memory, and writes it, with the runs and the curve of the map when the window trained
// it. The name is remembered for the next report.
void PracticeReportCommand(
    Simulator& sim, LearningCurveLog& curve, ShellUi& ui, const StudentQuestion& askStudent);

} // namespace nalvor
