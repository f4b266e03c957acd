// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"
#include "core/weight_map.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace nalvor {

struct Simulator;

// Measures the map after every iteration of one run on a thread of its own, on copies of the
// weights: a measure costs about half an iteration, which the training thread then does not pay.
class CurveRecorder
{
public:
    // The patterns, dimensions and distance measure of sim at the start of the run, which no
    // command changes while it trains.
    explicit CurveRecorder(const Simulator& sim);
    ~CurveRecorder();
    CurveRecorder(const CurveRecorder&) = delete;
    CurveRecorder& operator=(const CurveRecorder&) = delete;

    // Right after TrainIteration, before the iteration counter moves on. Waits only while a few
    // earlier iterations are still being measured.
    void Record(const Simulator& sim);

    // The rows measured since the last call, in iteration order.
    std::vector<CurveRow> TakeMeasured();

    // Waits until every recorded iteration is measured and returns the rows not taken yet.
    std::vector<CurveRow> Finish();

    // For a caller that measures the rows elsewhere, with the same code on the same map, as the
    // page does in a worker of its own: Record then only keeps the iteration, Supply gives its
    // two errors, and a row still without them when it is needed is measured here after all.
    void MeasureElsewhere();
    // Back to measuring here, from the rows still without errors on.
    void MeasureHere();
    void Supply(int iteration, double quantizationError, double topographicError);
    // The errors supplied for the iterations after this one are of a map that is no longer the
    // run's (its schedule changed there).
    void DropSuppliedAfter(int iteration);

private:
    struct Pending
    {
        CurveRow row;
        std::unique_ptr<WeightMap> weights;
    };

    void Measure();
    // The pending iterations at the front whose errors were supplied, as rows.
    void TakeSupplied();
    // Takes the oldest pending iteration and measures it with lock released meanwhile.
    void MeasureFirstPending(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<Simulator> m_measured;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Pending> m_pending;
    std::vector<std::unique_ptr<WeightMap>> m_spare;
    std::vector<CurveRow> m_rows;
    bool m_measuring = false;
    bool m_stopping = false;
    bool m_elsewhere = false;
    std::map<int, std::pair<double, double>> m_supplied;
    std::thread m_thread;
};

} // namespace nalvor
