// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/training_run.h"

#include "cli/progress_bar.h"
#include "commands/parameter_contract.h"
#include "commands/run_cycle.h"
#include "commands/run_history.h"
#include "commands/training_observer.h"
#include "core/clock.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"

namespace nalvor {

std::uint16_t SeedOrClock(std::optional<int> seed)
{
    return seed ? static_cast<std::uint16_t>(*seed) : ClockSeed(SystemClock {});
}

void StartFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed)
{
    ApplyRandomWeightsValues(sim.state, values);
    RandomizeWeights(sim, seed);
}

void BeginTraining(Simulator& sim, std::uint16_t seed)
{
    sim.state.typeEnabled.fill(1);
    BeginTrainingRun(sim, seed);
}

bool TrainOneIteration(Simulator& sim, CurveRecorder* curve, TrainingObserver* observer)
{
    SimulatorState& state = sim.state;
    if (static_cast<int>(state.iteration) >= state.totalIterations) {
        return false;
    }
    TrainIteration(sim);
    if (curve != nullptr) {
        curve->Record(sim);
    }
    if (observer != nullptr) {
        observer->IterationTrained(sim);
    }
    state.iteration += 1.0;
    return true;
}

void EndTraining(Simulator& sim)
{
    SimulatorState& state = sim.state;
    state.snapshotNumber = 0;
    state.deltaIterations = 0.0;
    state.epsilonIterations = 0.0;
}

void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar* progress, CurveRecorder* curve,
    RefreshRecorder* history, TrainingObserver* observer)
{
    SimulatorState& state = sim.state;
    BeginTraining(sim, seed);
    if (observer != nullptr) {
        observer->RunStarted(sim, seed);
    }
    if (history != nullptr) {
        history->RunStarted(sim, seed);
        history->Record(sim);
    }
    while (TrainOneIteration(sim, curve, observer)) {
        if (progress != nullptr) {
            progress->Update(state);
        }
        if (history != nullptr
            && IsRefresh(
                static_cast<int>(state.iteration) - 1, state.refreshEvery, state.totalIterations)) {
            history->Record(sim);
        }
    }
    if (progress != nullptr) {
        progress->Finish();
    }
    if (history != nullptr) {
        history->Record(sim);
    }
    EndTraining(sim);
}

void TrainFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed)
{
    StartFromRandomWeights(sim, values, seed);
    NormalizeWeights(sim);
    RunTraining(sim, seed, nullptr, nullptr);
}

} // namespace nalvor
