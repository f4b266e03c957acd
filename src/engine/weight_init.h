// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace nalvor {

struct Simulator;

// Seeds the generator and fills the active weights uniformly between randomLow and randomHigh.
void RandomizeWeights(Simulator& sim, std::uint16_t seed);

// Scales every neuron's weight vector to unit Euclidean length; zero vectors stay as they are.
void NormalizeWeights(Simulator& sim);

} // namespace nalvor
