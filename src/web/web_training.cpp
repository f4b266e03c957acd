// SPDX-License-Identifier: GPL-3.0-or-later
// The session's run: started, continued or changed from the page's forms, trained in slices of
// time, aborted as the window aborts, and recorded with its learning curve for the report and
// its history for the page's bar.
#include "cli/training_run.h"
#include "commands/commands.h"
#include "commands/parameter_contract.h"
#include "commands/run_cycle.h"
#include "engine/map_evaluation.h"
#include "engine/weight_init.h"
#include "web/page_shell.h"
#include "web/web_session.h"

#include <emscripten/emscripten.h>

namespace nalvor {

using emscripten::val;

val WebSession::ContinueFields() const
{
    return PretrainedFieldList(ContinuedTrainingValuesFrom(m_sim->state));
}

val WebSession::ParameterFields() const
{
    return PretrainedFieldList(PretrainedValuesFrom(m_sim->state));
}

val WebSession::StartTraining(val fields)
{
    FieldReader read(fields);
    const RandomWeightsValues values = ReadRandomWeights(read);
    const int seed = read.Seed("seed");
    if (read.Refused()) {
        return read.Refusal();
    }
    const auto seed16 = static_cast<std::uint16_t>(seed);
    StartFromRandomWeights(*m_sim, values, seed16);
    NormalizeWeights(*m_sim);
    m_runs.clear();
    Begin(seed16);
    m_runs.back().weightsSeed = seed16;
    return val::null();
}

val WebSession::ContinueTraining(val fields)
{
    FieldReader read(fields);
    const PretrainedMapValues values =
        ReadPretrained(read, ContinuedTrainingValuesFrom(m_sim->state));
    const int seed = read.Seed("seed");
    if (read.Refused()) {
        return read.Refusal();
    }
    ApplyPretrainedValues(m_sim->state, values);
    Begin(static_cast<std::uint16_t>(seed));
    return val::null();
}

val WebSession::ChangeParameters(val fields)
{
    FieldReader read(fields);
    const PretrainedMapValues values = ReadPretrained(read, PretrainedValuesFrom(m_sim->state));
    if (read.Refused()) {
        return read.Refusal();
    }
    ApplyPretrainedValues(m_sim->state, values);
    if (!m_runs.empty()) {
        m_runs.back().scheduleChanged = true;
        // As the window marks it: the first iteration, counted from one, that uses them.
        m_markers.push_back(
            { m_runs.back().firstIteration + static_cast<int>(m_sim->state.iteration) + 1,
                ScheduleOf(m_sim->state) });
    }
    return val::null();
}

bool WebSession::TrainFor(double budgetMs)
{
    if (!m_training) {
        return false;
    }
    SimulatorState& state = m_sim->state;
    const double end = emscripten_get_now() + budgetMs;
    // Another iteration only when one as long as the last still ends within the budget.
    for (double now = emscripten_get_now(), last = 0.0; now + last <= end;) {
        const int n = static_cast<int>(state.iteration);
        if (!TrainOneIteration(*m_sim, m_recorder.get())) {
            break;
        }
        if (IsRefresh(n, state.refreshEvery, state.totalIterations)) {
            m_mapStale = true;
            m_history.Refreshed(*m_sim);
        }
        m_runs.back().iterationsDone += 1;
        const double after = emscripten_get_now();
        last = after - now;
        now = after;
    }
    CollectCurve();
    if (static_cast<int>(state.iteration) >= state.totalIterations) {
        Finish();
    }
    return m_training;
}

std::string WebSession::Abort()
{
    if (!m_training && !Recalling()) {
        return {};
    }
    PageShell shell;
    AbortCommand(*m_sim, shell, shell);
    if (m_training) {
        FinishCurve();
    }
    m_training = false;
    return shell.Message();
}

void WebSession::Begin(std::uint16_t seed)
{
    BeginTraining(*m_sim, seed);
    // As the window records its runs for the report.
    TrainingRunRecord run;
    run.start = m_sim->state;
    run.seed = seed;
    for (const TrainingRunRecord& earlier : m_runs) {
        run.firstIteration += earlier.iterationsDone;
    }
    // The curve of the map over its runs: a run on another map starts it afresh.
    if (m_runs.empty()) {
        m_curve.clear();
        m_markers.clear();
    }
    m_runs.push_back(run);
    m_recorder = std::make_unique<CurveRecorder>(*m_sim);
    m_weightFile.clear();
    // As the run cycle's start: the map is evaluated and the counters are shown.
    m_sim->state.runState = kRunTraining;
    // As the window's snapshot at the start leaves them: the map in memory is the one shown.
    m_sim->state.weightsLoaded = 1;
    m_mapStale = true;
    m_training = true;
    m_hasWeights = true;
    m_history.RunStarted(*m_sim, seed, m_runs.back().firstIteration);
}

void WebSession::CollectCurve()
{
    for (CurveRow row : m_recorder->TakeMeasured()) {
        row.iteration += m_runs.back().firstIteration;
        m_curve.push_back(row);
    }
}

void WebSession::FinishCurve()
{
    for (CurveRow row : m_recorder->Finish()) {
        row.iteration += m_runs.back().firstIteration;
        m_curve.push_back(row);
    }
    m_recorder.reset();
}

void WebSession::Finish()
{
    FinishCurve();
    // The end of the run, as nalvor-cli animate keeps it, before the schedule is cleared.
    m_history.Refreshed(*m_sim);
    EndTraining(*m_sim);
    m_sim->state.runState = kRunIdle;
    // As the run's end evaluates the map: the errors of the trained map.
    EvaluateMap(*m_sim);
    m_quality = MeasureMapQuality(*m_sim);
    m_mapStale = false;
    m_training = false;
}

} // namespace nalvor
