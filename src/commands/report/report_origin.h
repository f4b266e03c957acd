// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "display/report_content.h"
#include "files/import/record.h"

#include <optional>
#include <string>
#include <vector>

namespace nalvor {

struct Simulator;

// The record of the import that made the patterns in memory, from the scaling file beside
// their file; nothing for patterns that were not imported, or whose record is of another shape.
std::optional<ImportRecord> ImportRecordOfPatterns(const Simulator& sim);

// Where the patterns came from: the table, its rows, its columns with their roles, the scaling,
// the padding and the class of each type letter; none without a record, or with an old one.
std::vector<ReportFact> OriginFacts(const std::optional<ImportRecord>& found);

// "TIPO A = Barolo" for each class of the table, in the order of its letters.
std::vector<std::string> ClassLegend(const ImportRecord& record);

} // namespace nalvor
