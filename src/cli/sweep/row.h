// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/sweep/plan.h"
#include "engine/map_quality.h"

namespace nalvor {

// One run of a sweep and what it gave: the errors of its saved map and its time.
struct SweepRow
{
    SweepRun run;
    MapQuality quality;
    double seconds = 0.0;
};

} // namespace nalvor
