// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/learning_curve.h"

#include "core/simulator.h"
#include "engine/map_extent.h"
#include "engine/saved_map_quality.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace nalvor {

namespace {

// Enough to ride out the stretches in which the measuring thread gets no core while training
// goes on, few enough that the copies (77 KB each at the limits) stay a few megabytes.
constexpr std::size_t kMaxPending = 64;

// WebAssembly built without threads measures each iteration as it is recorded.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kMeasureOnThread = false;
#else
constexpr bool kMeasureOnThread = true;
#endif

// The weights that a measure reads: the rest of the fixed-size map is never looked at.
void CopyActiveWeights(const WeightMap& from, const MapExtent& extent, WeightMap& to)
{
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            const NeuronPlane& plane = from.weights[col][row];
            std::copy_n(plane.begin(), extent.mapX, to.weights[col][row].begin());
        }
    }
}

} // namespace

// Works on its own copy of the simulator, so measuring does not read the state that training
// changes. The thread starts in the body, once the mutex, condition and queue it uses exist.
CurveRecorder::CurveRecorder(const Simulator& sim)
    : m_measured(std::make_unique<Simulator>(sim))
{
    if constexpr (kMeasureOnThread) {
        m_thread = std::thread([this] { Measure(); });
    }
}

// Iterations still queued are dropped, but one that the thread is measuring is finished first,
// because join waits for it.
CurveRecorder::~CurveRecorder()
{
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the mutex; otherwise the thread could test its condition, miss the
        // notification and sleep on.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CurveRecorder::Record(const Simulator& sim)
{
    const SimulatorState& state = sim.state;
    Pending pending;
    // The counter has not moved on yet, so a counter of 0 gives row 1. Supply has to use this same
    // numbering, since rows and errors are matched by it.
    pending.row.iteration = static_cast<int>(state.iteration) + 1;
    pending.row.epsilon = state.epsilon;
    pending.row.delta = state.delta;
    pending.row.maxWeightChange = state.maxWeightChange;
    std::unique_lock lock(m_mutex);
    if (m_elsewhere) {
        // Rows that are not supplied in time are measured here, not waited for.
        TakeSupplied();
        // The lock is released during each measurement, so errors may arrive meanwhile; they are
        // taken before another iteration is measured here.
        while (m_pending.size() >= kMaxPending) {
            MeasureFirstPending(lock);
            TakeSupplied();
        }
    } else {
        // The wait gives up the mutex, without which the measuring thread could not empty a place.
        m_changed.wait(lock, [this] { return m_pending.size() < kMaxPending; });
    }
    // Measured iterations hand their weight maps back to m_spare, so a new map is allocated only
    // when none is free.
    if (m_spare.empty()) {
        pending.weights = std::make_unique<WeightMap>();
    } else {
        pending.weights = std::move(m_spare.back());
        m_spare.pop_back();
    }
    CopyActiveWeights(sim.weightMap, ActiveExtent(state), *pending.weights);
    m_pending.push_back(std::move(pending));
    if (m_elsewhere) {
        TakeSupplied();
    } else if constexpr (!kMeasureOnThread) {
        MeasureFirstPending(lock);
    }
    lock.unlock();
    m_changed.notify_all();
}

// The exchange leaves m_rows empty, so each row is handed out once.
std::vector<CurveRow> CurveRecorder::TakeMeasured()
{
    const std::scoped_lock lock(m_mutex);
    TakeSupplied();
    return std::exchange(m_rows, {});
}

std::vector<CurveRow> CurveRecorder::Finish()
{
    std::unique_lock lock(m_mutex);
    if (m_elsewhere) {
        TakeSupplied();
        while (!m_pending.empty()) {
            MeasureFirstPending(lock);
            TakeSupplied();
        }
        return std::exchange(m_rows, {});
    }
    // The measuring thread takes an iteration off the queue before measuring it, so an empty queue
    // alone could miss the last row.
    m_changed.wait(lock, [this] { return m_pending.empty() && !m_measuring; });
    return std::exchange(m_rows, {});
}

void CurveRecorder::MeasureElsewhere()
{
    const std::scoped_lock lock(m_mutex);
    m_elsewhere = true;
}

void CurveRecorder::MeasureHere()
{
    {
        std::unique_lock lock(m_mutex);
        m_elsewhere = false;
        // Errors that have already arrived are used first, so that those iterations are not
        // measured again.
        TakeSupplied();
        if constexpr (!kMeasureOnThread) {
            while (!m_pending.empty()) {
                MeasureFirstPending(lock);
            }
        }
    }
    // Wakes the measuring thread, whose wait holds back while m_elsewhere is set, even with
    // iterations queued.
    m_changed.notify_all();
}

// Only stores the errors, replacing earlier ones for the same iteration. The row is completed when
// TakeSupplied next runs.
void CurveRecorder::Supply(int iteration, double quantizationError, double topographicError)
{
    const std::scoped_lock lock(m_mutex);
    m_supplied[iteration] = { quantizationError, topographicError };
}

void CurveRecorder::DropSuppliedAfter(int iteration)
{
    const std::scoped_lock lock(m_mutex);
    // The given iteration keeps its errors: with 3, 4 and 5 supplied, dropping after 4 removes
    // only 5.
    m_supplied.erase(m_supplied.upper_bound(iteration), m_supplied.end());
}

// Call with m_mutex held. It stops at the first iteration without errors, so later ones cannot
// overtake it: with 5 and 6 pending and only 6 supplied, nothing is taken.
void CurveRecorder::TakeSupplied()
{
    while (!m_pending.empty()) {
        const auto supplied = m_supplied.find(m_pending.front().row.iteration);
        if (supplied == m_supplied.end()) {
            return;
        }
        Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        pending.row.quantizationError = supplied->second.first;
        pending.row.topographicError = supplied->second.second;
        // Also drops errors for earlier iterations, which are no longer at the front to claim
        // them. Both errors must be read before this, as it invalidates the iterator.
        m_supplied.erase(m_supplied.begin(), std::next(supplied));
        m_rows.push_back(pending.row);
        m_spare.push_back(std::move(pending.weights));
    }
}

void CurveRecorder::Measure()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || (!m_elsewhere && !m_pending.empty()); });
        if (m_stopping) {
            return;
        }
        MeasureFirstPending(lock);
        // Wakes a Record waiting for room or a Finish waiting for the last row.
        m_changed.notify_all();
    }
}

// Needs the lock held and at least one pending iteration; the lock is held again on return.
void CurveRecorder::MeasureFirstPending(std::unique_lock<std::mutex>& lock)
{
    Pending pending = std::move(m_pending.front());
    m_pending.pop_front();
    // Set before the lock is released, so that Finish does not take the emptied queue for the end
    // of the work.
    m_measuring = true;
    lock.unlock();
    // A map that no weight file can hold has no errors to show.
    const MapQuality quality = SavedMapQuality(*m_measured, *pending.weights)
                                   .value_or(MapQuality { std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::quiet_NaN() });
    pending.row.quantizationError = quality.quantizationError;
    pending.row.topographicError = quality.topographicError;
    lock.lock();
    m_rows.push_back(pending.row);
    m_spare.push_back(std::move(pending.weights));
    m_measuring = false;
}

} // namespace nalvor
