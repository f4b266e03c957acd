// SPDX-License-Identifier: GPL-3.0-or-later
// The session's run: started, continued or changed from the page's forms, carried out by the
// window's run cycle in slices of time, aborted as the window aborts, and followed by the
// window's learning curve log and history.
#include "cli/training_run.h"
#include "commands/command_steps.h"
#include "commands/commands.h"
#include "commands/fields/parameter_contract.h"
#include "commands/run/run_cycle.h"
#include "commands/run/run_speed.h"
#include "engine/map_evaluation.h"
#include "engine/weight_init.h"
#include "web/web_session.h"

#include <array>
#include <cstring>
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
    // As the random-weights command: every type trains, from the weights drawn and normalised.
    SetAllTypes(m_sim->state, 1);
    StartFromRandomWeights(*m_sim, values, seed16);
    NormalizeWeights(*m_sim);
    m_observers.RandomWeightsDrawn(*m_sim, seed16);
    Begin(seed16);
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
    SetAllTypes(m_sim->state, 1);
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
    // The curve marks the change at the first iteration that trains with it.
    ApplyPretrainedValues(m_sim->state, values);
    // What the workers trained ahead with the old values is of another run.
    m_received.Forget();
    m_log.DropSuppliedAfter(static_cast<int>(m_sim->state.iteration));
    return val::null();
}

val WebSession::RunSpeeds()
{
    val speeds = val::array();
    for (const int speed : kRunSpeeds) {
        val row = val::object();
        row.set("value", speed);
        row.set("label", RunSpeedText(speed));
        row.set("intervalMs", StepIntervalMs(speed));
        speeds.call<void>("push", row);
    }
    return speeds;
}

bool WebSession::TrainFor(double budgetMs, int maxSteps)
{
    if (!m_training) {
        return false;
    }
    SimulatorState& state = m_sim->state;
    const double end = emscripten_get_now() + budgetMs;
    // Another step only when one as long as the last still ends within the budget.
    for (double now = emscripten_get_now(), last = 0.0; state.runState == kRunTraining
         && now + last <= end && maxSteps > 0 && (!m_elsewhere || !m_received.Empty());
         --maxSteps) {
        RunCycleStep(*m_sim, m_shell);
        const double after = emscripten_get_now();
        last = after - now;
        now = after;
    }
    if (m_shell.TakeRefreshed()) {
        m_mapStale = true;
    }
    m_log.CollectMeasured();
    if (state.runState == kRunIdle) {
        Finish();
    }
    return m_training;
}

std::string WebSession::Abort()
{
    if (!m_training && !Recalling()) {
        return {};
    }
    m_shell.ClearMessage();
    AbortCommand(*m_sim, m_shell, m_shell);
    m_received.Forget();
    m_training = false;
    return m_shell.Message();
}

void WebSession::Begin(std::uint16_t seed)
{
    m_shell.SetSeed(seed);
    m_received.Forget();
    m_sim->state.runState = kRunRequested;
    // The run cycle's start: the map evaluated and shown as it starts.
    RunCycleStep(*m_sim, m_shell);
    m_weightFile.clear();
    // As the window's snapshot at the start leaves them: the map in memory is the one shown.
    m_sim->state.weightsLoaded = 1;
    m_shell.TakeRefreshed();
    m_mapStale = true;
    m_training = m_sim->state.runState == kRunTraining;
    m_hasWeights = true;
}

void WebSession::TrainElsewhere()
{
    m_elsewhere = true;
    m_log.MeasureElsewhere();
    m_shell.TrainWith(&m_received);
}

void WebSession::TrainHere()
{
    m_elsewhere = false;
    m_shell.TrainWith(nullptr);
    m_received.Forget();
    m_log.MeasureHere();
}

val WebSession::TrainingInput()
{
    m_input = TrainingInputBytes(*m_sim);
    return val(emscripten::typed_memory_view(
        m_input.size(), reinterpret_cast<const unsigned char*>(m_input.data())));
}

int WebSession::IterationRecordBytes() const
{
    return static_cast<int>(nalvor::IterationRecordBytes(*m_sim));
}

void WebSession::AddIterations(const std::string& records)
{
    if (m_training) {
        m_received.Add(records, IterationRecordBytes());
    }
}

void WebSession::SupplyCurve(const std::string& rows)
{
    constexpr std::size_t kRowBytes = 3 * sizeof(double);
    for (std::size_t at = 0; at + kRowBytes <= rows.size(); at += kRowBytes) {
        std::array<double, 3> row {};
        std::memcpy(row.data(), rows.data() + at, kRowBytes);
        m_log.Supply(static_cast<int>(row[0]), row[1], row[2]);
    }
}

void WebSession::Finish()
{
    m_received.Forget();
    m_log.FinishMeasuring();
    // As the run's end evaluates the map: the errors of the trained map.
    EvaluateMap(*m_sim);
    m_quality = MeasureMapQuality(*m_sim);
    m_mapStale = false;
    m_training = false;
}

MapHistory WebSession::KnownHistory() const
{
    if (!m_log.DescribesMap(*m_sim)) {
        return {};
    }
    return { m_log.Runs(), m_log.Rows(), m_log.Markers() };
}

} // namespace nalvor
