#include "cli/training_run.h"

#include "cli/progress_bar.h"
#include "commands/parameter_contract.h"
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

void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar* progress, CurveRecorder* curve)
{
    SimulatorState& state = sim.state;
    state.typeEnabled.fill(1);
    BeginTrainingRun(sim, seed);
    while (static_cast<int>(state.iteration) < state.totalIterations) {
        TrainIteration(sim);
        if (curve != nullptr) {
            curve->Record(sim);
        }
        state.iteration += 1.0;
        if (progress != nullptr) {
            progress->Update(state);
        }
    }
    if (progress != nullptr) {
        progress->Finish();
    }
    state.snapshotNumber = 0;
    state.deltaIterations = 0.0;
    state.epsilonIterations = 0.0;
}

void TrainFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed)
{
    StartFromRandomWeights(sim, values, seed);
    NormalizeWeights(sim);
    RunTraining(sim, seed, nullptr, nullptr);
}

} // namespace nalvor
