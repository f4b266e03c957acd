// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/runner.h"

#include "cli/option_values.h"
#include "cli/train_options.h"
#include "cli/training_run.h"
#include "core/simulator.h"
#include "engine/saved_map_quality.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <sched.h>
#include <thread>

namespace nalvor {

namespace {

// Trains the runs of a sweep on several threads and measures the map each one gives. RunSweep
// hands out indices through an atomic counter; each worker has its own Simulator, overwritten from
// loaded before each run, and writes only the rows whose indices it drew. Workers count finished
// runs under a mutex, and the calling thread waits on that count to report progress. A row's time
// covers the copy, the training and the measuring.
SweepRow MeasuredRun(Simulator& sim, const Simulator& loaded, const SweepRun& run)
{
    const auto start = std::chrono::steady_clock::now();
    sim = loaded;
    TrainSweepRun(sim, run);
    // A map whose file would not read back has no errors to rank: they count as the worst.
    constexpr double kNoMeasure = std::numeric_limits<double>::quiet_NaN();
    SweepRow row { run, SavedMapQuality(sim).value_or(MapQuality { kNoMeasure, kNoMeasure }), 0.0 };
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return row;
}

} // namespace

// The affinity mask can hold fewer cores than the machine has. The fallback may report 0 for
// unknown, hence the floor of 1.
int AvailableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
        return std::max(CPU_COUNT(&cores), 1);
    }
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

void TrainSweepRun(Simulator& sim, const SweepRun& run)
{
    // The plan has checked every value, so the reading cannot fail.
    const ParsedCommand command = TrainCommandOf(run);
    OptionReader read(command);
    TrainFromRandomWeights(sim, ReadTrainOptions(read), static_cast<std::uint16_t>(run.seed));
}

std::vector<SweepRow> RunSweep(const Simulator& loaded, const std::vector<SweepRun>& runs, int jobs,
    const std::function<void(std::size_t done)>& progress)
{
    // Sized up front so that workers write separate elements without a lock, and results keep the
    // order of runs.
    std::vector<SweepRow> rows(runs.size());
    if (runs.empty()) {
        return rows;
    }
    std::atomic<std::size_t> next = 0;
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    std::size_t done = 0;
    const auto work = [&] {
        auto sim = std::make_unique<Simulator>();
        for (std::size_t index = next++; index < runs.size(); index = next++) {
            rows[index] = MeasuredRun(*sim, loaded, runs[index]);
            const std::lock_guard lock(doneMutex);
            ++done;
            doneChanged.notify_one();
        }
    };
    // 16 jobs for 3 runs start 3 threads.
    const auto threads = std::clamp<std::size_t>(static_cast<std::size_t>(jobs), 1, runs.size());
    // Declared after the state the workers use, so they are joined before it is destroyed.
    std::vector<std::jthread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back(work);
    }
    std::unique_lock lock(doneMutex);
    for (std::size_t shown = 0; shown < runs.size();) {
        doneChanged.wait(lock, [&] { return done > shown; });
        shown = done;
        // Unlocked so that a slow progress call does not hold up workers. Runs finished meanwhile
        // are reported together, for example 2 and then 5.
        lock.unlock();
        progress(shown);
        lock.lock();
    }
    return rows;
}

} // namespace nalvor
