// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/sweep/row.h"

#include <istream>
#include <string>
#include <vector>

namespace nalvor {

// A header line, then one line per row in the order given. Errors and times are written in
// full, so that a table read back sorts and sums exactly as the rows it was written from.
std::string SweepCsvText(const std::vector<SweepRow>& rows);

// Appends the rows of a table that SweepCsvText wrote. Returns the message of the first fault,
// naming its line, and appends nothing then; empty when the whole table is sound.
std::string ReadSweepCsv(std::istream& in, std::vector<SweepRow>& rows);

} // namespace nalvor
