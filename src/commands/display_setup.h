// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/dialog_values.h"
#include "core/simulator_state.h"

#include <optional>
#include <string_view>

namespace nalvor {

struct Simulator;

enum class DisplayKind
{
    Training,
    Recall,
    Activity,
    Analysis,
    UMatrix,
    HitMap,
};

// "training", "recall", "activity", "analysis", "umatrix" or "hits".
std::optional<DisplayKind> DisplayKindNamed(std::string_view name);

struct DisplayChoice
{
    DisplayKind kind = DisplayKind::Training;
    int pattern = 1; // recall, from 1
    float discrimination = kDefaultDiscrimination;
    SaturationValues saturation;
    bool print = false;
};

// Leaves the state as the window's command leaves it before the paint of that display: the
// presentation after training, a recall of one pattern, the maximum activity or the analysis.
void PrepareDisplay(Simulator& sim, const DisplayChoice& choice);

} // namespace nalvor
