// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/learning_curve_log.h"

#include "commands/fields/field_rules.h"
#include "commands/run/map_match.h"
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/map_extent.h"
#include "files/saved_weights.h"

namespace nalvor {

// Builds one learning curve over successive training runs. RunStarted decides whether the rows so
// far stay, by comparing the map with the weights held from the last draw and the last iteration,
// and makes a recorder for the run. IterationTrained feeds that recorder and notes schedule
// changes, while CollectMeasured and FinishMeasuring move the measured rows into the curve. Rows
// are placed by the last run in m_runs, so a recorder has to be drained before another run is
// added.
ScheduleValues ScheduleOf(const SimulatorState& state)
{
    return { state.epsilon0, state.delta0, state.epsilonIterations, state.deltaIterations,
        state.totalIterations };
}

LearningCurveLog::LearningCurveLog() = default;

LearningCurveLog::~LearningCurveLog() = default;

void LearningCurveLog::RandomWeightsDrawn(const Simulator& sim, std::uint16_t seed)
{
    // Seed and weights are held together: RunStarted records the seed only if the map still equals
    // this copy.
    m_randomSeed = seed;
    m_randomWeights = std::make_unique<WeightMap>(sim.weightMap);
}

void LearningCurveLog::RunStarted(const Simulator& sim, std::uint16_t seed)
{
    // AddRows takes its offset from the last run, so the old recorder's rows go in before m_runs
    // changes and the recorder is replaced.
    FinishMeasuring();
    const bool fromRandomWeights = m_randomWeights && SameWeights(*m_randomWeights, sim, false);
    // A map equal to the random draw starts afresh, without being compared with the last run.
    const bool continues = !fromRandomWeights && ContinuesLastRun(sim);
    if (!continues) {
        m_rows.clear();
        m_markers.clear();
        m_runs.clear();
    }
    TrainingRunRecord run;
    run.start = sim.state;
    run.seed = seed;
    if (fromRandomWeights) {
        run.weightsSeed = m_randomSeed;
    }
    // The run counts on from the last row drawn, or from 0 when the curve was just cleared.
    run.firstIteration = m_rows.empty() ? 0 : m_rows.back().iteration;
    m_runs.push_back(run);
    // A draw serves one run: a later run gets a weights seed only after another draw.
    m_randomWeights.reset();
    m_schedule = ScheduleOf(sim.state);
    m_recorder = std::make_unique<CurveRecorder>(sim);
    // MeasureElsewhere only sets the flag, so each recorder is told here, as it is made.
    if (m_elsewhere) {
        m_recorder->MeasureElsewhere();
    }
}

void LearningCurveLog::MeasureHere()
{
    // The flag governs the recorders of later runs; the current one has to be told itself.
    m_elsewhere = false;
    if (m_recorder) {
        m_recorder->MeasureHere();
    }
}

void LearningCurveLog::Supply(int runIteration, double quantizationError, double topographicError)
{
    // Without a recorder, before the first run, the errors are dropped.
    if (m_recorder) {
        m_recorder->Supply(runIteration, quantizationError, topographicError);
    }
}

void LearningCurveLog::DropSuppliedAfter(int runIteration)
{
    if (m_recorder) {
        m_recorder->DropSuppliedAfter(runIteration);
    }
}

void LearningCurveLog::IterationTrained(const Simulator& sim)
{
    if (!m_recorder || m_runs.empty()) {
        return;
    }
    m_recorder->Record(sim);
    m_runs.back().iterationsDone += 1;
    // Copied after each iteration, so that a run stopped midway can also be continued or
    // recognised.
    if (m_lastWeights) {
        *m_lastWeights = sim.weightMap;
    } else {
        m_lastWeights = std::make_unique<WeightMap>(sim.weightMap);
    }
    const ScheduleValues schedule = ScheduleOf(sim.state);
    if (schedule != m_schedule) {
        TrainingRunRecord& run = m_runs.back();
        run.scheduleChanged = true;
        // The run cycle moves the counter on after this call, so the iteration just trained is the
        // counter plus 1: with firstIteration 500 and a counter of 20 the marker stands at 521.
        m_markers.push_back(
            { run.firstIteration + static_cast<int>(sim.state.iteration) + 1, schedule });
        m_schedule = schedule;
    }
}

void LearningCurveLog::RunAborted(const Simulator& /*sim*/) { FinishMeasuring(); }

bool LearningCurveLog::CollectMeasured()
{
    if (!m_recorder) {
        return false;
    }
    std::vector<CurveRow> rows = m_recorder->TakeMeasured();
    const bool any = !rows.empty();
    AddRows(std::move(rows));
    return any;
}

void LearningCurveLog::FinishMeasuring()
{
    if (m_recorder) {
        AddRows(m_recorder->Finish());
    }
}

void LearningCurveLog::AddRows(std::vector<CurveRow> rows)
{
    const int offset = m_runs.empty() ? 0 : m_runs.back().firstIteration;
    for (CurveRow& row : rows) {
        // Rows come counted within their run: row 3 of a run that follows 500 iterations becomes
        // 503.
        row.iteration += offset;
        m_rows.push_back(row);
    }
}

// The map continues the last run when it is that run's last map as its saved file holds it.
bool LearningCurveLog::ContinuesLastRun(const Simulator& sim) const
{
    // Only the held weights are rounded, not the map's: a map still at full precision fails unless
    // rounding leaves its weights unchanged.
    return !m_runs.empty() && m_lastWeights && SameShape(m_runs.back().start, sim.state)
        && SameWeights(*m_lastWeights, sim, true);
}

bool LearningCurveLog::DescribesMap(const Simulator& sim) const
{
    // Accepts the weights exact or rounded, for a map still in memory or read back. The patterns
    // are compared by file name, not by value.
    return !m_runs.empty() && m_lastWeights && SameShape(m_runs.back().start, sim.state)
        && m_runs.back().start.inMemory.patternFile == sim.state.inMemory.patternFile
        && (SameWeights(*m_lastWeights, sim, false) || SameWeights(*m_lastWeights, sim, true));
}

namespace {

// As the parameter dialog showed the value the user typed.
std::string AsTyped(double value) { return FormatNumberField(static_cast<float>(value)); }

} // namespace

std::string MarkerText(const CurveMarker& marker)
{
    const ScheduleValues& s = marker.schedule;
    return "Parámetros cambiados en la iteración " + std::to_string(marker.iteration)
        + ":\nradio inicial " + AsTyped(s.delta0) + ", ritmo inicial " + AsTyped(s.epsilon0)
        + "\niteraciones hasta delta = 1: " + AsTyped(s.deltaIterations)
        + "\niteraciones hasta eps = 0.01: " + AsTyped(s.epsilonIterations)
        + "\niteraciones hasta finalizar: " + std::to_string(s.totalIterations);
}

// Gives the same values in the same order as MarkerText, so a field added to one belongs in the
// other.
std::string MarkerLine(const CurveMarker& marker)
{
    const ScheduleValues& s = marker.schedule;
    return "en la iteración " + std::to_string(marker.iteration) + ": radio inicial "
        + AsTyped(s.delta0) + ", ritmo inicial " + AsTyped(s.epsilon0) + ", "
        + AsTyped(s.deltaIterations) + " iteraciones hasta delta = 1, "
        + AsTyped(s.epsilonIterations) + " hasta eps = 0.01, " + std::to_string(s.totalIterations)
        + " en total";
}

std::vector<int> MarkedIterations(const std::vector<CurveMarker>& markers)
{
    std::vector<int> iterations;
    iterations.reserve(markers.size());
    for (const CurveMarker& marker : markers) {
        // Entry i belongs to marker i, in the order of the changes.
        iterations.push_back(marker.iteration);
    }
    return iterations;
}

} // namespace nalvor
