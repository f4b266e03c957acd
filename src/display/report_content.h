// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"
#include "core/simulator.h"

#include <memory>
#include <string>
#include <vector>

namespace nalvor {

// The line under the title that names the student.
inline std::string StudentLine(const std::string& student) { return "Alumno: " + student; }

// One fact of a report's first page: what it is and its value.
struct ReportFact
{
    std::string label;
    std::string value;
};

// A report's first page: its facts, the learning curve when it is known, and closing paragraphs
// under a heading.
struct ReportFirstPage
{
    std::string title;
    std::string date;
    std::string student; // empty when no name was given
    std::string program; // the program and its version
    std::vector<ReportFact> facts;
    std::vector<CurveRow> curve;
    std::vector<int> markedIterations;
    std::string closingHeading;
    std::vector<std::string> closing;
};

// A page that shows one display, painted from a simulator left as that display's command
// leaves it, with the map it shows under its title, the class of each type letter that it
// writes ("TIPO A = Barolo") when the patterns were imported, and the names of the patterns it
// numbers ("number name"), when they have names, or of the components whose weights it maps.
struct ReportDisplayPage
{
    std::string title;
    std::string mapShown;
    std::unique_ptr<Simulator> sim;
    std::vector<std::string> legend;
    std::vector<std::string> patternNames;
};

} // namespace nalvor
