// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

struct Simulator;
struct SimulatorState;
struct WeightMap;

// Whether the two states hold maps of the same size over inputs of the same shape.
bool SameShape(const SimulatorState& a, const SimulatorState& b);

// Whether every weight of the map in memory is expected's, after expected is turned into what
// a file would hold when roundAsSaved.
bool SameWeights(const WeightMap& expected, const Simulator& sim, bool roundAsSaved);

// Whether the weight file at path holds the map in memory as a save of it would: a map trained
// after its last save, or whose save was cancelled, is in no file.
bool FileHoldsMap(const Simulator& sim, const std::string& path);

} // namespace nalvor
