// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "engine/learning_curve.h"
#include "engine/map_evaluation.h"
#include "engine/recall_activity.h"
#include "engine/train_iteration.h"
#include "engine/weight_init.h"
#include "reference_engine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace nalvor {
namespace {

// Times training, evaluation and activity for two cases on the plain loops and on the vector paths
// the processor supports, and a whole run with and without its learning curve. main registers a
// benchmark for each combination; Measure builds a simulator for it and repeats Run on that one
// object. RatioReporter stores the seconds under the benchmark's name while the usual console
// table goes out, and PrintRatios finds them again by the same name. The table can therefore be
// printed only after the benchmarks have run.
struct BenchCase
{
    const char* name;
    int mapX;
    int mapY;
    int inputCols;
    int inputRows;
    int patternCount;
};

// WholeRunWithCurve takes the first entry, and its registered name repeats those limits in words,
// so the order counts.
constexpr BenchCase kCases[] = {
    { "limits 20x20, 12x4, 400 patterns", 20, 20, 12, 4, 400 },
    { "small 10x10, 4x1, 150 patterns", 10, 10, 4, 1, 150 },
};

// The iterations of one default schedule, over which the radius falls from 10 to 1.
constexpr int kScheduleIterations = 200;
// The iterations of one default run.
constexpr int kRunIterations = 220;

enum class Engine
{
    Reference,
    Sse2,
    Avx2,
    Avx512,
};

const char* EngineName(Engine engine)
{
    switch (engine) {
    case Engine::Reference:
        return "plain loops";
    case Engine::Sse2:
        return "sse2";
    case Engine::Avx2:
        return "avx2";
    case Engine::Avx512:
        return "avx-512";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when an engine is added but not named.
    return "";
}

enum class Operation
{
    Train,
    Evaluate,
    Activity,
};

const char* OperationName(Operation operation)
{
    switch (operation) {
    case Operation::Train:
        return "TrainIteration";
    case Operation::Evaluate:
        return "EvaluateMap";
    case Operation::Activity:
        return "ComputeActivity";
    }
    return "";
}

// The seeds are fixed, so each engine gets the same patterns and starting weights and the times
// can be compared.
std::unique_ptr<Simulator> MakeSimulator(const BenchCase& c)
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.mapX = c.mapX;
    state.mapY = c.mapY;
    state.inputCols = c.inputCols;
    state.inputRows = c.inputRows;
    state.patternCount = c.patternCount;
    state.missingAbove = kNoMissingThreshold;
    std::mt19937 generator(17U);
    std::uniform_real_distribution<float> value(0.0F, 1.0F);
    for (int p = 0; p < c.patternCount; ++p) {
        for (int col = 0; col < c.inputCols; ++col) {
            for (int row = 0; row < c.inputRows; ++row) {
                sim->patternSet.patterns[p][col][row] = value(generator);
            }
        }
    }
    RandomizeWeights(*sim, 1);
    NormalizeWeights(*sim);
    BeginTrainingRun(*sim, 2);
    return sim;
}

// The plain loops have no path of their own.
VectorPath PathOf(Engine engine)
{
    switch (engine) {
    case Engine::Avx2:
        return VectorPath::Avx2;
    case Engine::Avx512:
        return VectorPath::Avx512;
    // Reference gets the Sse2 answer merely to have one; Run and main test for Reference before
    // they use the path.
    case Engine::Reference:
    case Engine::Sse2:
        break;
    }
    return VectorPath::Sse2;
}

void Run(Simulator& sim, Operation operation, Engine engine)
{
    const VectorPath path = PathOf(engine);
    switch (operation) {
    case Operation::Train:
        if (engine == Engine::Reference) {
            reference::TrainIteration(sim);
        } else {
            TrainIteration(sim, path);
        }
        // Wraps the schedule: after iteration 199, (199 + 1) % 200 gives 0 and the radius starts
        // wide again. The weights are not reset, so later passes train on the map that earlier
        // ones left.
        sim.state.iteration = static_cast<int>(sim.state.iteration + 1) % kScheduleIterations;
        break;
    case Operation::Evaluate:
        if (engine == Engine::Reference) {
            reference::EvaluateMap(sim);
        } else {
            EvaluateMap(sim, path);
        }
        break;
    case Operation::Activity:
        if (engine == Engine::Reference) {
            reference::ComputeActivity(sim);
        } else {
            ComputeActivity(sim, path);
        }
        break;
    }
}

void Measure(benchmark::State& bench, const BenchCase& c, Operation operation, Engine engine)
{
    // Built outside the loop so that the set-up is not timed.
    auto sim = MakeSimulator(c);
    for (auto _ : bench) {
        Run(*sim, operation, engine);
        // Nothing else reads these results, so the compiler must be told that they are used or it
        // could drop work.
        benchmark::DoNotOptimize(sim->weightMap);
        benchmark::DoNotOptimize(sim->results);
    }
    const double iterations = static_cast<double>(bench.iterations());
    // An inverted rate is time divided by count. With 200 iterations of 400 patterns in 4 seconds,
    // per_presentation is 4 / 80000, or 50 microseconds, and per_iteration is 20 milliseconds.
    const auto perItem = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    bench.counters["per_presentation"] = benchmark::Counter(iterations * c.patternCount, perItem);
    bench.counters["per_iteration"] = benchmark::Counter(iterations, perItem);
}

// A whole default run at the limits as the command-line tool carries it out, timed on the wall
// clock, since the curve is measured on another thread.
double TimeWholeRun(Simulator& sim, bool withCurve)
{
    // The clock starts before the recorder exists, so the cost of setting it up counts as part of
    // the curve.
    const auto start = std::chrono::steady_clock::now();
    std::optional<CurveRecorder> curve;
    if (withCurve) {
        curve.emplace(sim);
    }
    // Training goes on from the iteration the simulator already holds, so one that has finished a
    // run would do nothing here; the caller restores the starting state first.
    while (static_cast<int>(sim.state.iteration) < kRunIterations) {
        TrainIteration(sim);
        // Recorded before the counter moves on, so the recorder sees the number of the iteration
        // just trained.
        if (curve) {
            curve->Record(sim);
        }
        sim.state.iteration += 1.0;
    }
    if (curve) {
        // Finishing inside the timed span charges the curve with whatever work is still left at
        // the end of training.
        benchmark::DoNotOptimize(curve->Finish());
    }
    benchmark::DoNotOptimize(sim.weightMap);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same run without and with its learning curve, side by side; the machine's other work only
// ever adds time, so the fastest of each is the fairest pair.
void WholeRunWithCurve(benchmark::State& bench)
{
    const auto start = MakeSimulator(kCases[0]);
    auto sim = std::make_unique<Simulator>();
    double plainSeconds = 0.0;
    double curveSeconds = 0.0;
    double bestPlain = std::numeric_limits<double>::infinity();
    double bestCurve = std::numeric_limits<double>::infinity();
    // Both runs begin from a copy of the same state, and neither timing includes the copying.
    for (auto _ : bench) {
        *sim = *start;
        const double plain = TimeWholeRun(*sim, false);
        *sim = *start;
        const double curved = TimeWholeRun(*sim, true);
        plainSeconds += plain;
        curveSeconds += curved;
        bestPlain = std::min(bestPlain, plain);
        bestCurve = std::min(bestCurve, curved);
        // Only the run with the curve is reported as the benchmark's own time; the plain run
        // appears in the counters.
        bench.SetIterationTime(curved);
    }
    const double runs = static_cast<double>(bench.iterations());
    bench.counters["plain_seconds"] = plainSeconds / runs;
    bench.counters["curve_seconds"] = curveSeconds / runs;
    // The number of runs cancels out, so the sums give the ratio of the averages: 13.2 s against
    // 12 s is 1.10.
    bench.counters["curve_ratio"] = curveSeconds / plainSeconds;
    // The two best times may come from different iterations of the loop.
    bench.counters["best_curve_ratio"] = bestCurve / bestPlain;
}

// Keeps the time of each run, of every repetition, so that the fastest and the median and the
// ratios of the medians can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean; counting them
            // as runs would distort the median.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The adjusted time is in the run's own unit, so 2.5 ms divided by 1000 is stored
                // as 0.0025 s. The function name leaves out suffixes such as the iteration count,
                // which keeps it equal to BenchName's text.
                m_seconds[run.run_name.function_name].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
                for (const char* counter : { "curve_ratio", "best_curve_ratio" }) {
                    const auto found = run.counters.find(counter);
                    if (found != run.counters.end()) {
                        // Each repetition overwrites the last, so the final one's ratios are
                        // printed.
                        m_counters[counter] = found->second.value;
                    }
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The fastest and the median of the repetitions, or zeros for a name that did not run.
    std::pair<double, double> Seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        if (found == m_seconds.end()) {
            return { 0.0, 0.0 };
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        // Four sorted times 1, 2, 3, 4 give middle 2 and a median of (2 + 3) / 2 = 2.5; three give
        // the element at 1. The list is not empty, since an entry is made only when a time is
        // added.
        const std::size_t middle = times.size() / 2;
        const double median =
            times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
        return { times.front(), median };
    }

    double Counter(const std::string& name) const
    {
        const auto found = m_counters.find(name);
        return found == m_counters.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, double> m_counters;
};

// Used both to register and to look up, so a change here keeps the two in step.
std::string BenchName(const BenchCase& c, Operation operation, Engine engine)
{
    return std::string(OperationName(operation)) + "/" + c.name + "/" + EngineName(engine);
}

// The processor as Linux names it, where it does.
std::string ProcessorName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            // Skips the colon and the space after it. The size check keeps substr from throwing on
            // a line that ends at the colon.
            if (colon != std::string::npos && colon + 2 <= line.size()) {
                return line.substr(colon + 2);
            }
        }
    }
    return "(processor not named by /proc/cpuinfo)";
}

void PrintRatios(const RatioReporter& reporter, const std::vector<Engine>& engines)
{
    std::printf("\n%s; the fastest and the median of the repetitions (--benchmark_repetitions), "
                "speed-ups of the medians, which move with the machine\n",
        ProcessorName().c_str());
    std::printf("%-16s %-34s %-12s %21s %14s %8s\n", "operation", "case", "engine",
        "us/presentation", "ms/iteration", "speed-up");
    for (const Operation operation :
        { Operation::Train, Operation::Evaluate, Operation::Activity }) {
        for (const BenchCase& c : kCases) {
            // Zero when a filter leaves the plain loops out, and the speed-ups then print as
            // 0.00x.
            const double plain =
                reporter.Seconds(BenchName(c, operation, Engine::Reference)).second;
            for (const Engine engine : engines) {
                const auto [fastest, median] = reporter.Seconds(BenchName(c, operation, engine));
                // An engine that was filtered out has no time, and its row would divide by zero.
                if (median <= 0.0) {
                    continue;
                }
                // A median of 0.02 s over 400 patterns prints as 50 us per presentation and 20 ms
                // per iteration.
                std::printf("%-16s %-34s %-12s %10.3f / %8.3f %14.3f %7.2fx\n",
                    OperationName(operation), c.name, EngineName(engine),
                    fastest * 1e6 / c.patternCount, median * 1e6 / c.patternCount, median * 1e3,
                    plain / median);
            }
        }
    } // Run on one core, the curve's thread waits for the training's; with a free core it does not.
    if (reporter.Counter("curve_ratio") > 0.0) {
        std::printf("\nwhole run at the limits with its learning curve against without it, on the "
                    "fastest path: %.2fx on average, %.2fx for the fastest pair\n",
            reporter.Counter("curve_ratio"), reporter.Counter("best_curve_ratio"));
    }
}

} // namespace
} // namespace nalvor

int main(int argc, char** argv)
{
    using namespace nalvor;
    std::vector<Engine> engines;
    for (const Engine engine : { Engine::Reference, Engine::Sse2, Engine::Avx2, Engine::Avx512 }) {
        // A path the processor lacks would stop the program on an illegal instruction, so it is
        // never registered.
        if (engine == Engine::Reference || VectorPathSupported(PathOf(engine))) {
            engines.push_back(engine);
        }
    }
    for (const Operation operation :
        { Operation::Train, Operation::Evaluate, Operation::Activity }) {
        for (const BenchCase& c : kCases) {
            for (const Engine engine : engines) {
                // The lambda runs after these loops have ended: the case may be held by reference
                // because kCases is static, while the operation and engine are copied.
                auto* bench = benchmark::RegisterBenchmark(BenchName(c, operation, engine).c_str(),
                    [&c, operation, engine](
                        benchmark::State& state) { Measure(state, c, operation, engine); });
                bench->Unit(benchmark::kMillisecond);
                // A fixed count takes each engine through exactly one schedule. Left to choose,
                // the library could give a faster engine more iterations and so another mix of
                // radii.
                if (operation == Operation::Train) {
                    bench->Iterations(kScheduleIterations);
                }
            }
        }
    }
    benchmark::RegisterBenchmark(
        "WholeRunWithCurve/limits 20x20, 12x4, 400 patterns", WholeRunWithCurve)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(12);
    // Reads the library's flags, such as the filter and the repetitions, so it has to come before
    // the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, engines);
    benchmark::Shutdown();
    return 0;
}
