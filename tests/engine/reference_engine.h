// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct MapQuality;
struct Simulator;

// The learning rule, map evaluation and recall activity as plain loops over neurons and
// components, one PatternDistance at a time: what the engine's vector paths must equal bit for bit.
namespace reference {

void TrainIteration(Simulator& sim);
void EvaluateMap(Simulator& sim);
void ComputeActivity(Simulator& sim);
MapQuality MeasureMapQuality(const Simulator& sim);

} // namespace reference
} // namespace nalvor
