// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace nalvor {

struct RandomWeightsValues;
struct Simulator;
class CurveRecorder;
class ProgressBar;
class RefreshRecorder;
class TrainingObserver;

// The given seed, or the low 16 bits of the clock as the window seeds.
std::uint16_t SeedOrClock(std::optional<int> seed);

// The values in the state and the random weights drawn from the seed, not yet normalised.
void StartFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed);

// A whole run, carried out by the window's run cycle with no one to answer its end's message
// and save dialog: totalIterations iterations, then the end steps (snapshot numbering and both
// iteration counts back to 0). Every iteration moves the progress bar and goes to the curve,
// when there is one; the history, when there is one, keeps the map where the run cycle redraws
// it whole (refreshEvery decides).
void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar* progress, CurveRecorder* curve,
    RefreshRecorder* history = nullptr, TrainingObserver* observer = nullptr);

// train's run from the patterns loaded to the trained map, without a snapshot, bar or curve.
void TrainFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed);

} // namespace nalvor
