// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/training_observer.h"
#include "core/limits.h"
#include "engine/map_extent.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace nalvor {

struct PatternSet;
struct SimulatorState;

// What a history keeps at most. A frame of the largest map (20 x 20 neurons of 12 x 4 inputs)
// takes about 75 KiB, so some 870 of them fit; a 10 x 10 map of three inputs takes 1.3 KiB.
inline constexpr std::size_t kHistoryByteBound = std::size_t { 64 } * 1024 * 1024;

// The map at one refresh of a run, with the counters the training display shows then.
struct HistoryFrame
{
    // The iterations of the history's earlier runs, which this frame's run continues.
    int earlierIterations = 0;
    double iteration = 0.0;
    int totalIterations = 0;
    double delta = 0.0;
    double epsilon = 0.0;
    double maxWeightChange = 0.0;
    int beepEnabled = 0;
    // Counted over the history's refreshes from 0; thinning keeps evenly spaced numbers.
    std::size_t refresh = 0;
    // The weights of the map's own neurons and inputs only, [col][row][x][y].
    std::vector<float> weights;

    // The iteration counted from the start of the history's first run.
    int HistoryIteration() const { return earlierIterations + static_cast<int>(iteration); }
};

// What a run hands its map to at its start and at each refresh: the history that the window
// keeps, or an animation that is made as the run goes.
class RefreshRecorder
{
public:
    virtual ~RefreshRecorder() = default;
    virtual void RunStarted(const Simulator& sim, std::uint16_t seed) = 0;
    // The map and counters as they are now. A second call at the same iteration (the end of a run
    // whose last iteration was a refresh) replaces the first.
    virtual void Record(const Simulator& sim) = 0;
};

// The maps of the runs that made the map in memory, one at each refresh, with the counters of
// the training display. A run that continues the map where the history's last frame left it
// (in memory, or read back from its saved file) adds to it; any other run, and other patterns,
// start it afresh. Beyond its byte bound it keeps every other frame, evenly, and always the
// first and the latest. Keeping it changes nothing of the run.
class RunHistory final : public TrainingObserver, public RefreshRecorder
{
public:
    explicit RunHistory(std::size_t byteBound = kHistoryByteBound);
    ~RunHistory() override;
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    void RandomWeightsDrawn(const Simulator& sim, std::uint16_t seed) override;
    void RunStarted(const Simulator& sim, std::uint16_t seed) override;
    void IterationTrained(const Simulator& sim) override;
    void MapRefreshed(const Simulator& sim) override;
    // The map where the run stopped is a frame, so that a run continued from it goes on.
    void RunAborted(const Simulator& sim) override;

    void Record(const Simulator& sim) override;
    void Forget();
    // Forgets the history when the patterns in memory are not those its runs trained on.
    void ForgetIfPatternsChanged(const Simulator& sim);

    bool Empty() const { return m_frames.empty(); }
    std::size_t FrameCount() const { return m_frames.size(); }
    const HistoryFrame& Frame(std::size_t index) const { return m_frames.at(index); }
    // What the frames take, counted as the bound counts it.
    std::size_t Bytes() const { return m_bytes; }
    std::size_t ByteBound() const { return m_byteBound; }
    // 1 while every refresh is kept; once the bound has thinned the history, the number of
    // refreshes of which it keeps one.
    std::size_t Stride() const { return m_stride; }

    // Leaves sim as the window was when it drew the frame: its map, its winners, the training
    // display with its counters and its title. For a copy of the simulator: sim's map is lost.
    void ShowFrame(std::size_t index, Simulator& sim) const;

private:
    bool SamePatterns(const Simulator& sim) const;
    bool Continues(const Simulator& sim) const;
    void Begin(const Simulator& sim);
    void Push(HistoryFrame frame);
    void DropLast();
    void Thin();

    std::size_t m_byteBound;
    std::vector<HistoryFrame> m_frames;
    std::size_t m_bytes = 0;
    std::size_t m_refreshes = 0;
    std::size_t m_stride = 1;
    int m_earlierIterations = 0;

    // What every frame shares: the shape, the patterns and the display's other inputs.
    MapExtent m_extent;
    float m_missingAbove = 0.0F;
    int m_lastPatternType = 0;
    std::unique_ptr<PatternSet> m_patterns;
    std::string m_patternFile;
    std::array<int, kTypeFlagCount> m_typeEnabled {};
};

// Whether a command that turned the state from before into after asks for the map in memory in
// place of a frame of the history: it asked for a run (a new one, a continued one, a recall) or
// chose a display, which is then computed and drawn from the map in memory.
bool AsksForTheMapInMemory(const SimulatorState& before, const SimulatorState& after);

} // namespace nalvor
