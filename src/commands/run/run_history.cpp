// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/run_history.h"

#include "commands/run/map_match.h"
#include "core/simulator.h"
#include "engine/map_evaluation.h"

#include <algorithm>
#include <utility>

namespace nalvor {

namespace {

// Keeps the map at each refresh as a compact frame and can rebuild the display from one.
// RunStarted either continues the history or begins it afresh with a copy of the patterns and
// shape that the frames share; Record then packs the active weights and Push adds them, thinning
// when the byte bound is passed. ShowFrame goes the other way and unpacks a frame into a
// simulator. Packing and unpacking rely on the same loop order and on m_extent staying fixed while
// frames exist.
std::vector<float> ActiveWeights(const Simulator& sim, const MapExtent& extent)
{
    std::vector<float> weights;
    weights.reserve(
        static_cast<std::size_t>(extent.inputCols) * extent.inputRows * extent.mapX * extent.mapY);
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    weights.push_back(sim.weightMap.weights[col][row][x][y]);
                }
            }
        }
    }
    return weights;
}

// Reads in the order that ActiveWeights wrote, and needs the same extent: a larger one would read
// past the end of weights. Cells outside the extent are left as they were.
void PutWeights(const std::vector<float>& weights, const MapExtent& extent, WeightMap& map)
{
    std::size_t next = 0;
    for (int col = 0; col < extent.inputCols; ++col) {
        for (int row = 0; row < extent.inputRows; ++row) {
            for (int x = 0; x < extent.mapX; ++x) {
                for (int y = 0; y < extent.mapY; ++y) {
                    map.weights[col][row][x][y] = weights[next++];
                }
            }
        }
    }
}

std::size_t FrameBytes(const HistoryFrame& frame)
{
    // Counts the weights in use, not the vector's capacity. Push, DropLast and Thin all count with
    // this, so m_bytes stays the sum over the frames.
    return sizeof(HistoryFrame) + frame.weights.size() * sizeof(float);
}

} // namespace

RunHistory::RunHistory(std::size_t byteBound)
    : m_byteBound(byteBound)
{
}

RunHistory::~RunHistory() = default;

void RunHistory::RandomWeightsDrawn(const Simulator& /*sim*/, std::uint16_t /*seed*/) { }

void RunHistory::RunStarted(const Simulator& sim, std::uint16_t /*seed*/)
{
    if (Continues(sim)) {
        // Later frames count from here: if the last frame stands at 300, iteration 20 of the new
        // run is 320 in the history.
        m_earlierIterations = m_frames.back().HistoryIteration();
    } else {
        Begin(sim);
    }
}

// Iterations between refreshes leave no frame.
void RunHistory::IterationTrained(const Simulator& /*sim*/) { }

void RunHistory::MapRefreshed(const Simulator& sim) { Record(sim); }

void RunHistory::RunAborted(const Simulator& sim) { Record(sim); }

void RunHistory::Record(const Simulator& sim)
{
    if (!m_patterns) {
        // Reached when a map is recorded with no run started since the last Forget; the frame
        // needs m_extent and the patterns set first.
        Begin(sim);
    }
    const SimulatorState& state = sim.state;
    HistoryFrame frame;
    frame.earlierIterations = m_earlierIterations;
    frame.iteration = state.iteration;
    frame.totalIterations = state.totalIterations;
    frame.delta = state.delta;
    frame.epsilon = state.epsilon;
    frame.maxWeightChange = state.maxWeightChange;
    frame.beepEnabled = state.beepEnabled;
    frame.weights = ActiveWeights(sim, m_extent);
    if (!m_frames.empty() && m_frames.back().earlierIterations == frame.earlierIterations
        && m_frames.back().iteration == frame.iteration) {
        // The replacement takes over the old number, so a repeated iteration leaves no gap in the
        // numbering that thinning relies on.
        frame.refresh = m_frames.back().refresh;
        DropLast();
    } else {
        frame.refresh = m_refreshes++;
    }
    Push(std::move(frame));
}

void RunHistory::Forget()
{
    m_frames.clear();
    m_bytes = 0;
    m_refreshes = 0;
    m_stride = 1;
    m_earlierIterations = 0;
    // A null m_patterns means that no history has begun.
    m_patterns.reset();
}

void RunHistory::ForgetIfPatternsChanged(const Simulator& sim)
{
    if (m_patterns && !SamePatterns(sim)) {
        Forget();
    }
}

void RunHistory::ShowFrame(std::size_t index, Simulator& sim) const
{
    // An index at or past FrameCount() throws std::out_of_range.
    const HistoryFrame& frame = m_frames.at(index);
    SimulatorState& state = sim.state;
    state.mapX = m_extent.mapX;
    state.mapY = m_extent.mapY;
    state.inputCols = m_extent.inputCols;
    state.inputRows = m_extent.inputRows;
    state.patternCount = m_extent.patternCount;
    state.missingAbove = m_missingAbove;
    state.lastPatternType = m_lastPatternType;
    // Not null here, since a frame exists only after Begin has copied the patterns.
    sim.patternSet = *m_patterns;
    state.patternFile = m_patternFile;
    state.typeEnabled = m_typeEnabled;
    PutWeights(frame.weights, m_extent, sim.weightMap);
    state.iteration = frame.iteration;
    state.totalIterations = frame.totalIterations;
    state.delta = frame.delta;
    state.epsilon = frame.epsilon;
    state.maxWeightChange = frame.maxWeightChange;
    state.beepEnabled = frame.beepEnabled;
    // The display is drawn as it was while the run went on, never as a presentation afterwards.
    state.runState = kRunTraining;
    state.displayMode = kDisplayTraining;
    state.recomputeOnPaint = 0;
    state.weightsLoaded = 1;
    // Comes last, once the shape, patterns and weights of the frame are all in place.
    EvaluateMap(sim);
}

bool RunHistory::SamePatterns(const Simulator& sim) const
{
    const SimulatorState& state = sim.state;
    // The pattern file's name and the type flags are not compared: the same patterns under another
    // name continue the history, which keeps the name and flags it began with.
    if (!m_patterns || !(ActiveExtent(state) == m_extent) || state.missingAbove != m_missingAbove
        || state.lastPatternType != m_lastPatternType) {
        return false;
    }
    for (int p = 0; p < m_extent.patternCount; ++p) {
        if (sim.patternSet.patternTypes[p] != m_patterns->patternTypes[p]) {
            return false;
        }
        for (int col = 0; col < m_extent.inputCols; ++col) {
            for (int row = 0; row < m_extent.inputRows; ++row) {
                if (sim.patternSet.patterns[p][col][row] != m_patterns->patterns[p][col][row]) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool RunHistory::Continues(const Simulator& sim) const
{
    if (m_frames.empty() || !SamePatterns(sim)) {
        return false;
    }
    auto last = std::make_unique<WeightMap>();
    // Filling the active part is enough, because SamePatterns has already found sim's extent equal
    // to m_extent.
    PutWeights(m_frames.back().weights, m_extent, *last);
    // The exact form matches a map still in memory, the rounded one a map read back from its file.
    return SameWeights(*last, sim, false) || SameWeights(*last, sim, true);
}

void RunHistory::Begin(const Simulator& sim)
{
    Forget();
    const SimulatorState& state = sim.state;
    m_extent = ActiveExtent(state);
    m_missingAbove = state.missingAbove;
    m_lastPatternType = state.lastPatternType;
    m_patterns = std::make_unique<PatternSet>(sim.patternSet);
    m_patternFile = state.patternFile;
    m_typeEnabled = state.typeEnabled;
}

void RunHistory::Push(HistoryFrame frame)
{
    // The latest frame was kept only for being the latest: an evenly spaced one replaces it.
    if (!m_frames.empty() && m_frames.size() > 1 && m_frames.back().refresh % m_stride != 0) {
        // With a stride of 2 and frames 0, 2, 4, 5, adding 6 drops 5 and leaves 0, 2, 4, 6.
        DropLast();
    }
    m_bytes += FrameBytes(frame);
    m_frames.push_back(std::move(frame));
    // Each thinning leaves out at least one frame between the first and the latest.
    while (m_bytes > m_byteBound && m_frames.size() > 2) {
        // Stops at two frames even if they exceed the bound, so the first and the latest survive a
        // very small bound.
        Thin();
    }
}

void RunHistory::DropLast()
{
    m_bytes -= FrameBytes(m_frames.back());
    m_frames.pop_back();
}

void RunHistory::Thin()
{
    // Going from 1 to 2 turns frames 0 to 5 into 0, 2, 4 and 5, the last kept only as the latest.
    // The stride goes back to 1 only in Forget.
    m_stride *= 2;
    const std::size_t latest = m_frames.back().refresh;
    std::vector<HistoryFrame> kept;
    m_bytes = 0;
    for (HistoryFrame& frame : m_frames) {
        if (frame.refresh % m_stride == 0 || frame.refresh == latest) {
            // Counted before the move, which empties the frame's weights.
            m_bytes += FrameBytes(frame);
            kept.push_back(std::move(frame));
        }
    }
    m_frames = std::move(kept);
}

bool AsksForTheMapInMemory(const SimulatorState& before, const SimulatorState& after)
{
    // A change of parameters mid-run asks for the run again, as a new run does.
    const bool runAsked = (after.runState == kRunRequested || after.runState == kRunRecall)
        && after.runState != before.runState;
    // Choosing the display already shown still counts when recomputeOnPaint goes from 0 to another
    // value.
    const bool displayChosen = after.displayMode != before.displayMode
        || (after.recomputeOnPaint != 0 && before.recomputeOnPaint == 0);
    return runAsked || displayChosen;
}

} // namespace nalvor
