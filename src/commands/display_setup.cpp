// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/display_setup.h"

#include "commands/parameter_contract.h"
#include "core/simulator.h"

#include <array>
#include <utility>

namespace nalvor {

namespace {

constexpr std::array<std::pair<std::string_view, DisplayKind>, 6> kDisplayNames { {
    { "training", DisplayKind::Training },
    { "recall", DisplayKind::Recall },
    { "activity", DisplayKind::Activity },
    { "analysis", DisplayKind::Analysis },
    { "umatrix", DisplayKind::UMatrix },
    { "hits", DisplayKind::HitMap },
} };

} // namespace

std::optional<DisplayKind> DisplayKindNamed(std::string_view name)
{
    for (const auto& [displayName, kind] : kDisplayNames) {
        if (displayName == name) {
            return kind;
        }
    }
    return std::nullopt;
}

void PrepareDisplay(Simulator& sim, const DisplayChoice& choice)
{
    SimulatorState& state = sim.state;
    state.typeEnabled.fill(1);
    state.printing = choice.print ? 1 : 0;
    state.recomputeOnPaint = 1;
    state.runState = kRunIdle;
    switch (choice.kind) {
    case DisplayKind::Training:
        state.displayMode = kDisplayAllPatterns;
        break;
    case DisplayKind::Recall:
        state.currentPattern = choice.pattern - 1;
        state.runState = kRunRecall;
        state.displayMode = kDisplayPatternRecall;
        break;
    case DisplayKind::Activity:
        state.discrimination = choice.discrimination;
        sim.results.activityValid = 0;
        state.displayMode = kDisplayMaxActivity;
        break;
    case DisplayKind::Analysis:
        ApplySaturationValues(state, choice.saturation);
        state.displayMode = kDisplayWeightAnalysis;
        break;
    case DisplayKind::UMatrix:
        state.displayMode = kDisplayUMatrix;
        break;
    case DisplayKind::HitMap:
        state.displayMode = kDisplayHitMap;
        break;
    }
}

} // namespace nalvor
