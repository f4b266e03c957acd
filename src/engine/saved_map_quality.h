// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/map_quality.h"

#include <optional>

namespace nalvor {

struct Simulator;
struct WeightMap;

// The errors that quality reports for the map once saved: the weights as the weight file holds
// them, seven decimals read back as floats, measured against the loaded patterns. The map itself
// is left as it is. Nothing when the map has dimensions that no weight file can hold.
std::optional<MapQuality> SavedMapQuality(const Simulator& sim);
// The same for weights, which hold the map of sim in its active extent.
std::optional<MapQuality> SavedMapQuality(const Simulator& sim, const WeightMap& weights);

} // namespace nalvor
