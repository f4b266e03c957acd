#pragma once

#include <string>

namespace nalvor {

struct SimulatorState;

// The title line that each display writes at its top.
std::string TrainingTitle(const SimulatorState& state);
std::string RecallTitle(const SimulatorState& state);
std::string ActivityTitle(const SimulatorState& state);
std::string AnalysisTitle(const SimulatorState& state);

// The title of the display that displayMode selects; empty for a mode that draws nothing.
std::string DisplayTitle(const SimulatorState& state);

} // namespace nalvor
