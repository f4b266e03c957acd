// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/display_table.h"

#include "core/number_text.h"
#include "core/simulator.h"
#include "display/activity_display.h"
#include "display/display_title.h"
#include "display/hit_map_display.h"
#include "display/recall_display.h"
#include "display/training_display.h"
#include "display/u_matrix_display.h"
#include "display/weight_analysis.h"
#include "engine/map_evaluation.h"
#include "engine/recall_activity.h"
#include "files/weight_file.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace nalvor {

namespace {

// Keeps the table that ties a display mode to its title, computation, drawing, description and
// report caption, and looks rows up by mode or by name. A row's compute step is meant to run
// before its draw step; both work on the shared Simulator, whose validity flags tell whether
// results can be reused. A compute step that cannot get its data reports this by switching
// displayMode to kDisplayFailed, not by a return value. The small functions before the table adapt
// engine and drawing calls to the function pointer types of DisplayRow.
void BringTrainingMapUpToDate(Simulator& sim)
{
    SimulatorState& state = sim.state;
    // Weights already in memory are kept; the file is read only when there are none, and lastError
    // is left alone otherwise.
    if (state.weightsLoaded == 0) {
        state.lastError = ReadWeights(sim);
    }
    // The flag is tested again because ReadWeights may have changed it. It decides here, not
    // lastError, and winners are evaluated only if they are not valid yet.
    if (state.weightsLoaded == 1) {
        if (sim.results.winnersValid == 0) {
            EvaluateMap(sim);
        }
    } else {
        // No row of the table has this mode, so DisplayOf finds nothing for it. A row fetched
        // before this step no longer matches displayMode afterwards.
        state.displayMode = kDisplayFailed;
    }
}

// Tests activityValid twice: first to skip the work when the results are current, then to learn
// whether ComputeActivity produced any, since the flag is the sole sign of success used here.
void BringActivityUpToDate(Simulator& sim)
{
    if (sim.results.activityValid == 0) {
        ComputeActivity(sim);
    }
    // Without weights the results belong to no map: show nothing rather than old labels.
    if (sim.results.activityValid == 0) {
        sim.state.displayMode = kDisplayFailed;
    }
}

// Evaluates on each call, even with winnersValid set, unlike BringTrainingMapUpToDate. It neither
// loads weights nor marks the display as failed.
void EvaluateTrainedMap(Simulator& sim) { EvaluateMap(sim); }

// A drawing that changes nothing.
template <void (*Draw)(const Simulator&, DrawSurface&)>
void DrawOnly(Simulator& sim, DrawSurface& surface)
{
    // The drawing is a template argument, so each instantiation is an ordinary function that fits
    // DisplayRow's draw pointer, which passes a mutable Simulator.
    Draw(sim, surface);
}

// The maximum-activity display ends the recall that asked for it.
void DrawActivity(Simulator& sim, DrawSurface& surface)
{
    DrawActivityDisplay(sim, surface);
    // Set after the drawing, so DrawActivityDisplay still sees the run state it was called with.
    sim.state.runState = kRunIdle;
}

// The parameter is unused but has to stay, because reportCaption points to functions that take the
// state.
std::string TrainingCaption(const SimulatorState& /*state*/)
{
    return "Todos los patrones en sus neuronas ganadoras";
}

// The numbers as the dialogs show them.
std::string ActivityCaption(const SimulatorState& state)
{
    // Narrowed to float before conversion, so digits beyond float precision do not reach the
    // caption.
    return "Actividad máxima, factor discriminador "
        + ShortestText(static_cast<float>(state.discrimination));
}

std::string AnalysisCaption(const SimulatorState& state)
{
    return "Análisis de pesos, saturación de " + ShortestText(state.negativeSaturation) + " a "
        + ShortestText(state.positiveSaturation);
}

std::string UMatrixCaption(const SimulatorState& /*state*/)
{
    return "Matriz U: la distancia de cada neurona a sus vecinas";
}

std::string HitMapCaption(const SimulatorState& /*state*/)
{
    return "Mapa de aciertos: los patrones que gana cada neurona";
}

// The order of the rows is visible to users of Displays(). Lookups return the first match, so
// modes and non-empty names must be unique. The first and last rows share title, drawing and
// description; they differ in that the first reuses valid winners and has a caption, while the
// last evaluates afresh and has none. The array deduces its length, so a new row needs no count.
constexpr std::array kDisplays {
    DisplayRow {
        .mode = kDisplayAllPatterns,
        .name = "training",
        .help = "el mapa entrenado con los patrones en sus ganadoras",
        .label = "Todos los patrones",
        .title = TrainingTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::None,
        .recomputes = true,
        .compute = BringTrainingMapUpToDate,
        .draw = DrawOnly<DrawTrainingDisplay>,
        .describe = DescribeTrainingDisplay,
        .reportCaption = TrainingCaption,
    },
    DisplayRow {
        .mode = kDisplayPatternRecall,
        .name = "recall",
        .help = "la distancia de cada neurona a un patrón",
        .label = "Patrón a patrón",
        .title = RecallTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::Pattern,
        // Each pattern of a recall is a paint of its own, which leaves the request standing.
        .recomputes = false,
        .compute = nullptr,
        .draw = DrawOnly<DrawRecallDisplay>,
        .describe = DescribeRecallDisplay,
        .reportCaption = nullptr,
    },
    DisplayRow {
        .mode = kDisplayMaxActivity,
        .name = "activity",
        .help = "actividades máximas",
        .label = "Actividad máxima",
        .title = ActivityTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::Discrimination,
        .recomputes = true,
        .compute = BringActivityUpToDate,
        .draw = DrawActivity,
        .describe = DescribeActivityDisplay,
        .reportCaption = ActivityCaption,
    },
    DisplayRow {
        .mode = kDisplayWeightAnalysis,
        .name = "analysis",
        .help = "un mapa de intensidades por peso",
        .label = "Análisis de pesos",
        .title = AnalysisTitle,
        .pointer = PointerMap::SmallMaps,
        .parameter = DisplayParameter::Saturation,
        .recomputes = true,
        .compute = nullptr,
        .draw = DrawOnly<DrawWeightAnalysis>,
        .describe = DescribeWeightAnalysis,
        .reportCaption = AnalysisCaption,
    },
    DisplayRow {
        .mode = kDisplayUMatrix,
        .name = "umatrix",
        .help = "la distancia media de cada neurona a sus vecinas",
        .label = "Matriz U",
        .title = UMatrixTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::None,
        .recomputes = true,
        .compute = nullptr,
        .draw = DrawOnly<DrawUMatrixDisplay>,
        .describe = DescribeUMatrixDisplay,
        .reportCaption = UMatrixCaption,
    },
    DisplayRow {
        .mode = kDisplayHitMap,
        .name = "hits",
        .help = "los patrones que gana cada neurona",
        .label = "Mapa de aciertos",
        .title = HitMapTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::None,
        .recomputes = true,
        .compute = nullptr,
        .draw = DrawOnly<DrawHitMapDisplay>,
        .describe = DescribeHitMapDisplay,
        .reportCaption = HitMapCaption,
    },
    // The map as a run redraws it at a refresh and at its end.
    DisplayRow {
        .mode = kDisplayTraining,
        .name = {},
        .help = {},
        .label = {},
        .title = TrainingTitle,
        .pointer = PointerMap::Grid,
        .parameter = DisplayParameter::None,
        .recomputes = true,
        .compute = EvaluateTrainedMap,
        .draw = DrawOnly<DrawTrainingDisplay>,
        .describe = DescribeTrainingDisplay,
        .reportCaption = nullptr,
    },
};

} // namespace

// The span and the row pointers of the lookups below refer to a constant with static storage, so
// callers may keep them.
std::span<const DisplayRow> Displays() { return kDisplays; }

const DisplayRow* DisplayOf(int mode)
{
    const auto* const row = std::find_if(kDisplays.begin(), kDisplays.end(),
        [mode](const DisplayRow& display) { return display.mode == mode; });
    return row != kDisplays.end() ? &*row : nullptr;
}

const DisplayRow* DisplayNamed(std::string_view name)
{
    // The row for kDisplayTraining has an empty name, so without this test an empty argument would
    // find it.
    if (name.empty()) {
        return nullptr;
    }
    // The comparison is exact, case included: "umatrix" finds a row, "UMatrix" gives null.
    const auto* const row = std::find_if(kDisplays.begin(), kDisplays.end(),
        [name](const DisplayRow& display) { return display.name == name; });
    return row != kDisplays.end() ? &*row : nullptr;
}

} // namespace nalvor
