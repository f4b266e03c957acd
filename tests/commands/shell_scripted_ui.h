// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/training_observer.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"
#include "simulator_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nalvor::test {

// A ShellUi that records every call, with the run state and iteration at that moment, and
// answers the file dialog from a script.
class ScriptedShellUi final : public ShellUi
{
public:
    struct Call
    {
        std::string what;
        int runState = 0;
        double iteration = 0.0;
    };

    // Keeps a reference, so the simulator must outlive this object.
    explicit ScriptedShellUi(const Simulator& sim)
        : m_sim(sim)
    {
    }

    std::optional<std::string> fileAnswer;
    std::uint16_t seed = 4321;
    TrainingObserver* training = nullptr;
    // Runs inside ShowMessage and ChooseFile, as a modal loop would run other work.
    std::function<void()> whileModal;
    std::vector<Call> calls;
    // What the status bar was told, apart from the calls.
    std::vector<std::string> statuses;
    // What the screen reader alone was told, and after how many calls.
    struct Announcement
    {
        std::string text;
        std::size_t afterCalls = 0;
    };
    std::vector<Announcement> announcements;

    std::optional<std::string> ChooseFile(const FileDialogSpec& spec) override
    {
        Record("ChooseFile " + std::string(spec.title));
        RunModal();
        return fileAnswer;
    }
    void ShowMessage(std::string_view text) override
    {
        Record("Message " + std::string(text));
        RunModal();
    }
    void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
    void Announce(std::string_view text) override
    {
        announcements.push_back({ std::string(text), calls.size() });
    }
    void RepaintAll() override { Record("RepaintAll"); }
    void RepaintCounters() override { Record("RepaintCounters"); }
    std::uint16_t ClockSeed() override { return seed; }
    TrainingObserver* Training() override { return training; }
    void Tone(unsigned frequency, unsigned durationMs) override
    {
        Record("Tone " + std::to_string(frequency) + " " + std::to_string(durationMs));
    }
    void Delay(unsigned milliseconds) override { Record("Delay " + std::to_string(milliseconds)); }

    // Leaves out the run state and iteration, so two runs can be compared by their sequence of
    // calls alone.
    std::vector<std::string> What() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.what);
        }
        return names;
    }

private:
    void Record(std::string what)
    {
        // The state is copied at the moment of the call, since the simulator goes on changing
        // afterwards.
        calls.push_back({ std::move(what), m_sim.state.runState, m_sim.state.iteration });
    }
    void RunModal()
    {
        // Calling an empty std::function would throw, so without a script the dialogs return at
        // once.
        if (whileModal) {
            whileModal();
        }
    }

    const Simulator& m_sim;
};

// A small trained-to-be map: 2 x 2 neurons, patterns of one component.
inline std::unique_ptr<Simulator> MakeTrainingSimulator(int totalIterations, int refreshEvery)
{
    auto sim = MakeSimulator(2, 2, 1, 1);
    SimulatorState& state = sim->state;
    state.totalIterations = totalIterations;
    state.refreshEvery = refreshEvery;
    state.epsilonIterations = totalIterations;
    state.deltaIterations = totalIterations;
    SetPattern(*sim, 0, { 0.0F });
    SetPattern(*sim, 1, { 1.0F });
    SetNeuron(*sim, 0, 0, { 0.1F });
    SetNeuron(*sim, 0, 1, { 0.4F });
    SetNeuron(*sim, 1, 0, { 0.6F });
    SetNeuron(*sim, 1, 1, { 0.9F });
    return sim;
}

} // namespace nalvor::test
