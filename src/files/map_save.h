// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace nalvor {

struct Simulator;
struct SimulatorState;

// Whether every map and input dimension lies between 1 and its limit, as a saved map's must.
bool SavableDimensions(const SimulatorState& state);

// Both saved formats write weights with seven decimals.
inline constexpr int kWeightDecimals = 7;
// Room for a typical weight and its separator, to size a file's text before it is built.
inline constexpr std::size_t kBytesPerWeight = 12;

// Saves the text that build makes of the map as the file named by currentFile, replacing that
// file whole. Returns 108 without writing anything when a map or input dimension lies outside
// 1 and its limit: the arrays cannot hold such a map, and a weight file of it would not load.
[[nodiscard]] int SaveMapText(const Simulator& sim, std::string (*build)(const Simulator&));

} // namespace nalvor
