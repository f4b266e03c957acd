// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/training_observer.h"
#include "commands/shell/parameter_dialogs.h"
#include "commands/shell/shell_ui.h"
#include "core/simulator.h"
#include "test_folder.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace nalvor::test {

// A window that answers from a script and writes down everything it was asked, in order.
class ScriptedShellUi final : public ShellUi
{
public:
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<std::string> events;
    // What the status bar was told, apart from the events.
    std::vector<std::string> statuses;
    std::vector<std::string> proposedNames; // one per file dialog
    std::uint16_t seed = 1234;
    TrainingObserver* training = nullptr;

    std::optional<std::string> ChooseFile(const FileDialogSpec& spec) override
    {
        events.push_back("file: " + std::string(spec.title));
        proposedNames.emplace_back(spec.proposedName);
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog " << spec.title;
            return std::nullopt;
        }
        std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    void ShowMessage(std::string_view text) override
    {
        events.push_back("message: " + std::string(text));
    }
    void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }
    void RepaintAll() override { events.emplace_back("repaint"); }
    void RepaintCounters() override { events.emplace_back("repaint counters"); }
    std::uint16_t ClockSeed() override { return seed; }
    void Tone(unsigned frequency, unsigned durationMs) override
    {
        events.push_back("tone " + std::to_string(frequency) + " " + std::to_string(durationMs));
    }
    void Delay(unsigned milliseconds) override
    {
        events.push_back("delay " + std::to_string(milliseconds));
    }
    TrainingObserver* Training() override { return training; }
};

// Parameter dialogs that confirm or cancel as scripted; an edit function may change the
// values as the user would before confirming.
class ScriptedDialogs final : public ParameterDialogs
{
public:
    std::deque<bool> randomWeightsAnswers;
    std::function<void(RandomWeightsValues&)> editRandomWeights;
    std::deque<bool> pretrainedAnswers;
    std::function<void(PretrainedMapValues&)> editPretrained;
    std::vector<PretrainedMapValues> pretrainedShown;
    std::deque<std::optional<int>> formatAnswers;
    std::deque<std::optional<float>> discriminationAnswers;
    std::deque<std::optional<SaturationValues>> saturationAnswers;
    // Each answer may change the import's values as the user would; true confirms.
    std::deque<std::function<bool(ImportDialogValues&)>> importAnswers;
    std::vector<std::string> opened;

    bool RunRandomWeightsDialog(RandomWeightsValues& values) override
    {
        opened.emplace_back("random weights");
        const bool confirmed = Next(randomWeightsAnswers);
        if (confirmed && editRandomWeights) {
            editRandomWeights(values);
        }
        return confirmed;
    }
    bool RunPretrainedMapDialog(PretrainedMapValues& values) override
    {
        opened.emplace_back("pretrained map");
        pretrainedShown.push_back(values);
        const bool confirmed = Next(pretrainedAnswers);
        if (confirmed && editPretrained) {
            editPretrained(values);
        }
        return confirmed;
    }
    std::optional<int> RunRecallFormatDialog() override
    {
        opened.emplace_back("recall format");
        return Next(formatAnswers);
    }
    std::optional<float> RunDiscriminationDialog() override
    {
        opened.emplace_back("discrimination");
        return Next(discriminationAnswers);
    }
    std::optional<SaturationValues> RunSaturationDialog() override
    {
        opened.emplace_back("saturation");
        return Next(saturationAnswers);
    }
    bool RunImportDialog(ImportDialogValues& values) override
    {
        opened.emplace_back("import");
        const auto answer = Next(importAnswers);
        return answer && answer(values);
    }

private:
    template <typename T> static T Next(std::deque<T>& answers)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected parameter dialog";
            return T {};
        }
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A fresh simulator, a scripted window and dialogs, and a folder of its own whose path
// holds no dot, so that snapshot names are plain to predict.
class CommandTest : public ::testing::Test
{
protected:
    // A copy of a sample pattern file in the folder.
    std::string SamplePatterns(const std::string& name)
    {
        const std::filesystem::path copy = folder / name;
        std::filesystem::copy_file(std::filesystem::path(NALVOR_SOURCE_DIR) / "dat" / name, copy);
        return copy.string();
    }
    std::string PathInFolder(const std::string& name) const { return (folder / name).string(); }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    ScriptedShellUi ui;
    ScriptedDialogs dialogs;
    nalvor::test::TestFolder testFolder;
    const std::filesystem::path& folder = testFolder.Path();
};

} // namespace nalvor::test
