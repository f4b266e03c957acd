// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/training_run.h"

#include "cli/progress_bar.h"
#include "commands/fields/parameter_contract.h"
#include "commands/run/run_cycle.h"
#include "commands/run/run_history.h"
#include "commands/run/training_observer.h"
#include "commands/shell/shell_ui.h"
#include "core/clock.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/weight_init.h"

namespace nalvor {

namespace {

// The shell of a run that nobody watches: the seed is the one given, the end's message, tone
// and save dialog go unanswered, and what the window would draw goes to the bar, the curve, the
// history and the observer instead.
class UnattendedRun final : public ShellUi, public TrainingObserver
{
public:
    UnattendedRun(std::uint16_t seed, ProgressBar* progress, CurveRecorder* curve,
        RefreshRecorder* history, TrainingObserver* observer)
        : m_seed(seed)
        , m_progress(progress)
        , m_curve(curve)
        , m_history(history)
        , m_observer(observer)
    {
    }

    std::optional<std::string> ChooseFile(const FileDialogSpec& /*spec*/) override
    {
        return std::nullopt;
    }
    void ShowMessage(std::string_view /*text*/) override { }
    void RepaintAll() override { }
    void RepaintCounters() override { }
    std::uint16_t ClockSeed() override { return m_seed; }
    void Tone(unsigned /*frequencyHz*/, unsigned /*durationMs*/) override { }
    void Delay(unsigned /*ms*/) override { }
    // Nothing is drawn, so nothing needs the map evaluated at its refreshes.
    bool DrawsMap() const override { return false; }
    TrainingObserver* Training() override { return this; }

    void RandomWeightsDrawn(const Simulator& /*sim*/, std::uint16_t /*seed*/) override { }
    void RunStarted(const Simulator& sim, std::uint16_t seed) override
    {
        if (m_observer != nullptr) {
            m_observer->RunStarted(sim, seed);
        }
        if (m_history != nullptr) {
            m_history->RunStarted(sim, seed);
        }
    }
    void IterationTrained(const Simulator& sim) override
    {
        if (m_curve != nullptr) {
            m_curve->Record(sim);
        }
        if (m_observer != nullptr) {
            m_observer->IterationTrained(sim);
        }
        if (m_progress != nullptr) {
            m_progress->Update(sim.state, static_cast<int>(sim.state.iteration) + 1);
        }
    }
    void MapRefreshed(const Simulator& sim) override
    {
        if (m_history != nullptr) {
            m_history->Record(sim);
        }
    }

private:
    std::uint16_t m_seed;
    ProgressBar* m_progress;
    CurveRecorder* m_curve;
    RefreshRecorder* m_history;
    TrainingObserver* m_observer;
};

} // namespace

// Carries out a training run on a Simulator, whole through RunTraining or in pieces through
// BeginTraining, TrainOneIteration and EndTraining, in that order. The position in the run is kept
// in sim.state.iteration, so a caller can pause between iterations. StartFromRandomWeights leaves
// NormalizeWeights to the caller, which may want the raw weights first. Seeds are 16 bits wide, so
// a given one must lie in 0 to 65535 to keep its value.
std::uint16_t SeedOrClock(std::optional<int> seed)
{
    return seed ? static_cast<std::uint16_t>(*seed) : ClockSeed(SystemClock {});
}

void StartFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed)
{
    // The values go in first, so that the draw works on a state that already holds the new map
    // size and limits.
    ApplyRandomWeightsValues(sim.state, values);
    RandomizeWeights(sim, seed);
}

void RunTraining(Simulator& sim, std::uint16_t seed, ProgressBar* progress, CurveRecorder* curve,
    RefreshRecorder* history, TrainingObserver* observer)
{
    UnattendedRun run(seed, progress, curve, history, observer);
    // The command line chooses no types: every pattern trains.
    sim.state.typeEnabled.fill(1);
    sim.state.runState = kRunRequested;
    while (sim.state.runState == kRunRequested || sim.state.runState == kRunTraining) {
        RunCycleStep(sim, run);
    }
    if (progress != nullptr) {
        progress->Finish();
    }
}

void TrainFromRandomWeights(Simulator& sim, const RandomWeightsValues& values, std::uint16_t seed)
{
    StartFromRandomWeights(sim, values, seed);
    NormalizeWeights(sim);
    RunTraining(sim, seed, nullptr, nullptr);
}

} // namespace nalvor
