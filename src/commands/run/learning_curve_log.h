// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/training_observer.h"
#include "core/curve_row.h"
#include "core/simulator_state.h"
#include "core/weight_map.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace nalvor {

class CurveRecorder;

// The schedule that the parameter dialogs set and the parameter command may change mid-run.
struct ScheduleValues
{
    double epsilon0 = 0.0;
    double delta0 = 0.0;
    double epsilonIterations = 0.0;
    double deltaIterations = 0.0;
    int totalIterations = 0;

    bool operator==(const ScheduleValues&) const = default;
};

ScheduleValues ScheduleOf(const SimulatorState& state);

// Where the parameter command changed the schedule: the first iteration that used the new one.
struct CurveMarker
{
    int iteration = 0;
    ScheduleValues schedule;
};

// One run of the map whose curve is drawn.
struct TrainingRunRecord
{
    // The state as the run began: its files, its map and its schedule.
    SimulatorState start;
    std::uint16_t seed = 0;
    // The seed of the random weights, for a run that starts from them.
    std::optional<std::uint16_t> weightsSeed;
    bool scheduleChanged = false;
    // Fewer than the run's total when it was aborted.
    int iterationsDone = 0;
    // The iterations of the earlier runs drawn before this one.
    int firstIteration = 0;
};

// The learning curve of the map in memory over the runs that made it: a run from random weights
// starts it afresh, a run that continues the map where the last one left it (its saved file read
// back) adds to it, and a run on any other map starts it afresh as well.
class LearningCurveLog final : public TrainingObserver
{
public:
    LearningCurveLog();
    ~LearningCurveLog() override;
    LearningCurveLog(const LearningCurveLog&) = delete;
    LearningCurveLog& operator=(const LearningCurveLog&) = delete;

    void RandomWeightsDrawn(const Simulator& sim, std::uint16_t seed) override;
    void RunStarted(const Simulator& sim, std::uint16_t seed) override;
    void IterationTrained(const Simulator& sim) override;
    void RunAborted(const Simulator& sim) override;

    // The rows of every run from now on measured elsewhere, as CurveRecorder's MeasureElsewhere
    // tells, and their errors supplied by iteration of the run (from 1).
    void MeasureElsewhere() { m_elsewhere = true; }
    // Every row measured here again, the run's from now on too.
    void MeasureHere();
    void Supply(int runIteration, double quantizationError, double topographicError);
    void DropSuppliedAfter(int runIteration);

    // Adds the rows measured since the last call to the curve; whether there were any.
    bool CollectMeasured();
    // Waits until every iteration trained so far is measured, and adds its row.
    void FinishMeasuring();

    // Whether the curve is the map in memory's: the map its last run left, saved or not, on the
    // same patterns.
    bool DescribesMap(const Simulator& sim) const;

    // The rows in order, each iteration counted from the first run drawn.
    const std::vector<CurveRow>& Rows() const { return m_rows; }
    const std::vector<CurveMarker>& Markers() const { return m_markers; }
    const std::vector<TrainingRunRecord>& Runs() const { return m_runs; }

private:
    void AddRows(std::vector<CurveRow> rows);
    bool ContinuesLastRun(const Simulator& sim) const;

    std::unique_ptr<CurveRecorder> m_recorder;
    std::vector<CurveRow> m_rows;
    std::vector<CurveMarker> m_markers;
    std::vector<TrainingRunRecord> m_runs;
    // The random weights last drawn, to tell a run from them; the weights of the last iteration,
    // to tell a run that continues it.
    std::optional<std::uint16_t> m_randomSeed;
    std::unique_ptr<WeightMap> m_randomWeights;
    std::unique_ptr<WeightMap> m_lastWeights;
    ScheduleValues m_schedule;
    bool m_elsewhere = false;
};

// The new values of a marker, as its tooltip lists them, and in one line, as the report does;
// the values as the parameter dialog writes them.
std::string MarkerText(const CurveMarker& marker);
std::string MarkerLine(const CurveMarker& marker);

// The iterations where the markers stand, as the curve's plot marks them.
std::vector<int> MarkedIterations(const std::vector<CurveMarker>& markers);

} // namespace nalvor
