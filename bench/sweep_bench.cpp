// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep at the limits on one thread and on every core the process may use, with the speed-up
// between them and the memory the process held at its peak.

#include "cli/command_line.h"
#include "cli/sweep/plan.h"
#include "cli/sweep/runner.h"
#include "core/simulator.h"
#include "files/pattern_stream.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace nalvor {
namespace {

constexpr int kInputCols = 12;
constexpr int kInputRows = 4;
constexpr int kPatterns = 400;
constexpr int kTypes = 7;

// A pattern file at the limits: 400 patterns of 12 x 4 random values in seven types.
std::unique_ptr<Simulator> LoadedPatterns()
{
    std::mt19937 generator(2024);
    std::uniform_real_distribution<float> value(0.0F, 1.0F);
    std::ostringstream text;
    text << kInputCols << ' ' << kInputRows << ' ' << kPatterns << '\n';
    for (int p = 0; p < kPatterns; ++p) {
        for (int i = 0; i < kInputCols * kInputRows; ++i) {
            text << value(generator) << ' ';
        }
        text << p % kTypes << '\n';
    }
    auto sim = std::make_unique<Simulator>();
    std::istringstream in(text.str());
    if (LoadPatterns(*sim, in) != 0) {
        return nullptr;
    }
    return sim;
}

rusage Usage()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double CpuSeconds(const rusage& usage)
{
    constexpr double kMicroseconds = 1e6;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / kMicroseconds;
}

double PeakMegabytes()
{
    constexpr double kKilobytesPerMegabyte = 1024.0;
    return static_cast<double>(Usage().ru_maxrss) / kKilobytesPerMegabyte;
}

struct Timing
{
    double wall = 0.0;
    // The processor time of all the threads together: beside the wall time it tells how many
    // cores the sweep had, whatever else the machine was running.
    double cpu = 0.0;
};

Timing TimeSweep(const Simulator& loaded, const std::vector<SweepRun>& runs, int jobs)
{
    const double cpuBefore = CpuSeconds(Usage());
    const auto start = std::chrono::steady_clock::now();
    static_cast<void>(RunSweep(loaded, runs, jobs, [](std::size_t) {}));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return { wall.count(), CpuSeconds(Usage()) - cpuBefore };
}

} // namespace
} // namespace nalvor

// Arguments: the number of runs (64) and the jobs of the parallel sweep (every core).
int main(int argc, char** argv)
{
    using namespace nalvor;
    const int runCount = argc > 1 ? std::atoi(argv[1]) : 64;
    const int cores = AvailableCores();
    const int jobs = argc > 2 ? std::atoi(argv[2]) : cores;
    if (runCount < 1 || jobs < 1) {
        std::fprintf(stderr, "uso: nalvor_sweep_bench [EJECUCIONES [TRABAJOS]]\n");
        return 2;
    }
    const std::unique_ptr<Simulator> loaded = LoadedPatterns();
    if (!loaded) {
        std::fprintf(stderr, "the patterns at the limits do not load\n");
        return 1;
    }
    ParsedCommand command;
    command.values = { { "--map", "20x20" }, { "--seeds", "1-" + std::to_string(runCount) } };
    const SweepPlanOutcome planned = ReadSweepPlan(command);
    const std::vector<SweepRun> runs = ShardRuns(planned.plan, {});

    std::printf("%d runs of 20 x 20, 12 x 4, 400 patterns, 220 iterations; %d cores available\n",
        runCount, cores);
    const Timing alone = TimeSweep(*loaded, runs, 1);
    const double peakAlone = PeakMegabytes();
    std::printf("--jobs 1:  %7.2f s, processor %7.2f s (%.3f s per run)\n", alone.wall, alone.cpu,
        alone.wall / runCount);
    const Timing together = TimeSweep(*loaded, runs, jobs);
    std::printf("--jobs %d: %7.2f s, processor %7.2f s, on %.1f cores on average\n", jobs,
        together.wall, together.cpu, together.cpu / together.wall);
    const double speedUp = alone.wall / together.wall;
    std::printf("speed-up %.2f, %.2f times the jobs\n", speedUp, speedUp / jobs);
    std::printf("peak memory: %.1f MB with one job, %.1f MB with %d; one simulator is %.2f MB\n",
        peakAlone, PeakMegabytes(), jobs, static_cast<double>(sizeof(Simulator)) / 1048576.0);
    return 0;
}
