// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/run_cycle.h"

#include <cstddef>
#include <deque>
#include <emscripten/val.h>
#include <memory>
#include <string>
#include <string_view>

namespace nalvor {

struct Simulator;

// A run trained in the page's workers, by the same module: the session's thread sends what the
// engine reads of its simulator, one worker trains the iterations and sends back what each one
// wrote, another measures each iteration's errors for the learning curve, and the session's
// thread applies the iterations in its own run cycle, so that its map, counters, history and
// curve are those of a run trained there.

// What TrainIteration and the curve's measure read of the simulator, as bytes for a worker.
std::string TrainingInputBytes(const Simulator& sim);
// The simulator that the bytes describe; false for bytes of another shape.
bool ReadTrainingInput(std::string_view bytes, Simulator& sim);

// One iteration's record: the iteration of the run (from 1), then what TrainIteration wrote.
std::size_t IterationRecordBytes(const Simulator& sim);
void AppendIterationRecord(const Simulator& sim, std::string& records);
// The record's iteration, and its map put into sim.
int IterationOfRecord(std::string_view record);
void ApplyIterationRecord(std::string_view record, Simulator& sim);

// The worker that trains: from the input, each iteration as the run cycle trains it.
class WorkerTrainer
{
public:
    WorkerTrainer();
    ~WorkerTrainer();
    WorkerTrainer(const WorkerTrainer&) = delete;
    WorkerTrainer& operator=(const WorkerTrainer&) = delete;

    // false for input of another shape.
    bool Start(const std::string& input);
    // Up to count iterations, the next within budgetMs only while one as long as the last still
    // fits; the number trained, 0 once the run's total is reached.
    int Train(int count, double budgetMs);
    // The records trained since the last call, as bytes that the caller copies at once.
    emscripten::val TakeRecords();
    int RecordBytes() const;

private:
    std::unique_ptr<Simulator> m_sim;
    std::string m_records;
    std::string m_taken;
};

// The worker that measures the learning curve: each record's map against the input's patterns,
// as CurveRecorder measures it.
class WorkerCurve
{
public:
    WorkerCurve();
    ~WorkerCurve();
    WorkerCurve(const WorkerCurve&) = delete;
    WorkerCurve& operator=(const WorkerCurve&) = delete;

    bool Start(const std::string& input);
    // [iteration, quantisation error, topographic error] for each record, as a view of doubles
    // that the caller copies at once.
    emscripten::val Measure(const std::string& records, int recordBytes);

private:
    std::unique_ptr<Simulator> m_sim;
    std::string m_rows;
};

// The iterations received from the training worker, given to the run cycle in order.
class ReceivedIterations final : public IterationSource
{
public:
    void Add(const std::string& records, int recordBytes);
    void Forget() { m_records.clear(); }
    [[nodiscard]] bool Empty() const { return m_records.empty(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_records.size()); }
    void Train(Simulator& sim) override;

private:
    std::deque<std::string> m_records;
};

} // namespace nalvor
