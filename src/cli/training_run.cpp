#include "cli/training_run.h"

#include "cli/progress_bar.h"
#include "core/clock.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/train_iteration.h"

namespace nalvor {

std::uint16_t SeedOrClock(std::optional<int> seed)
{
    return seed ? static_cast<std::uint16_t>(*seed) : ClockSeed(SystemClock {});
}

void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar& progress, CurveRecorder* curve)
{
    SimulatorState& state = sim.state;
    BeginTrainingRun(sim, seed);
    while (static_cast<int>(state.iteration) < state.totalIterations) {
        TrainIteration(sim);
        if (curve != nullptr) {
            curve->Record(sim);
        }
        state.iteration += 1.0;
        progress.Update(state);
    }
    progress.Finish();
    state.snapshotNumber = 0;
    state.deltaIterations = 0.0;
    state.epsilonIterations = 0.0;
}

} // namespace nalvor
