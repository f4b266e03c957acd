// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/map_reports.h"
#include "cli/sweep/row.h"

#include <iosfwd>
#include <vector>

namespace nalvor {

// Best first: the lower topographic error, then the lower quantization error, then the earlier
// run. An error that is no number counts as worse than any.
void SortBestFirst(std::vector<SweepRow>& rows);

struct ErrorSpread
{
    double mean = 0.0;
    double spread = 0.0; // the standard deviation over the seeds
};

struct CombinationSummary
{
    SweptValues options;
    std::size_t seeds = 0;
    int firstRun = 0;
    ErrorSpread quantization;
    ErrorSpread topographic;
};

// One summary per combination of options over its seeds, summed in run order so that the
// figures do not depend on the order the rows come in; best first by their means, as runs are.
std::vector<CombinationSummary> SummariseCombinations(const std::vector<SweepRow>& rows);

// The rows in the order given, the summary of the combinations and the best run (the first
// row) with the train command that repeats it.
void WriteSweepReport(
    const std::vector<SweepRow>& bestFirst, ReportFormat format, std::ostream& out);

} // namespace nalvor
