#pragma once

#include <cstdint>
#include <optional>

namespace nalvor {

struct Simulator;
class CurveRecorder;
class ProgressBar;

// The given seed, or the low 16 bits of the clock as the window seeds.
std::uint16_t SeedOrClock(std::optional<int> seed);

// A whole run, as the run cycle carries it out from its start: totalIterations iterations,
// then the end steps (snapshot numbering and both iteration counts back to 0). Every iteration
// goes to the curve when there is one.
void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar& progress, CurveRecorder* curve);

} // namespace nalvor
