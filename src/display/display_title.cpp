#include "display/display_title.h"

#include "core/simulator_state.h"

namespace nalvor {

std::string TrainingTitle(const SimulatorState& state)
{
    return std::string(state.runState != kRunIdle ? "ENTRENAMIENTO MAPA AUTOORGANIZADO: FICHERO "
                                                  : "PRESENTACION MAPA AUTOORGANIZADO: FICHERO ")
        + state.patternFile;
}

std::string RecallTitle(const SimulatorState& state)
{
    return "RECUERDO PATRON A PATRON: " + state.currentFile;
}

std::string ActivityTitle(const SimulatorState& state)
{
    return "MAXIMAS ACTIVIDADES: FICHERO " + state.patternFile;
}

std::string AnalysisTitle(const SimulatorState& state)
{
    return "ANALISIS DE PESOS: FICHERO " + state.currentFile;
}

std::string DisplayTitle(const SimulatorState& state)
{
    switch (state.displayMode) {
    case kDisplayAllPatterns:
    case kDisplayTraining:
        return TrainingTitle(state);
    case kDisplayWeightAnalysis:
        return AnalysisTitle(state);
    case kDisplayPatternRecall:
        return RecallTitle(state);
    case kDisplayMaxActivity:
        return ActivityTitle(state);
    default:
        return {};
    }
}

} // namespace nalvor
