// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/run/learning_curve_log.h"
#include "commands/run/run_history.h"

#include <cstdint>
#include <emscripten/val.h>
#include <memory>
#include <string>

namespace nalvor {

struct Simulator;
class CurvePlot;
class PlotSurface;

// The page's history of the map's runs: the map and counters at every refresh, kept as the
// window keeps them, each drawn again on a canvas from a copy of the simulator, so that
// nothing in memory changes; and the animation of its frames, drawn by the page and encoded as
// nalvor-cli animate encodes its own, with the same delays.
class PageHistory final : public TrainingObserver
{
public:
    // The curve whose iterations the history's frames are marked at.
    explicit PageHistory(const LearningCurveLog& curve)
        : m_curve(curve)
    {
    }

    // The animation's form: { name, value, low, high } of its delay between frames, in ms.
    static emscripten::val AnimationFields();

    // The run cycle's events, told after the curve's: a run goes on in the history or starts
    // it afresh, and the map is kept at every refresh, at the end and where an abort stops it.
    void RandomWeightsDrawn(const Simulator& /*sim*/, std::uint16_t /*seed*/) override { }
    void RunStarted(const Simulator& sim, std::uint16_t seed) override;
    void IterationTrained(const Simulator& /*sim*/) override { }
    void MapRefreshed(const Simulator& sim) override { m_history.Record(sim); }
    void RunAborted(const Simulator& sim) override { m_history.Record(sim); }
    void Forget() { m_history.Forget(); }

    // { iteration, totalIterations } of each frame, the iterations counted from the start of
    // the history's first run; the right end of the page's slider is the map in memory.
    emscripten::val Frames() const;
    int Stride() const { return static_cast<int>(m_history.Stride()); }
    // The training display of the frame as the page drew it at that refresh.
    void DrawFrame(const Simulator& sim, int index, bool print, emscripten::val target) const;
    // The story of the frame's neuron under the logical point, or an empty text.
    std::string NeuronStoryAt(const Simulator& sim, int index, int x, int y) const;
    // The frame's moment on the learning curve, as the window's dock marks it: a line across
    // the curve's whole height.
    void MarkMoment(const CurvePlot& plot, PlotSurface& surface, int index, double height) const;
    // The frame's map as nalvor-cli writes a weight file, for checking it against a run
    // stopped there.
    std::string WeightFileText(const Simulator& sim, int index) const;

    // null once an animation may begin, with the delay field's milliseconds, else the refusal
    // { field, message }; its frames are drawn by the page and encoded by GifEncoder.
    emscripten::val BeginAnimation(emscripten::val fields);
    // The delay of the animation's frame index, in hundredths of a second, as animate gives it.
    int AnimationFrameDelay(int index) const;

private:
    std::unique_ptr<Simulator> Shown(const Simulator& sim, int index) const;

    const LearningCurveLog& m_curve;
    RunHistory m_history;
    // The learning curve's iteration at the history's first frame: the curve goes on over
    // runs that the history may start afresh, as after an abort.
    int m_firstCurveIteration = 0;
    int m_delayMs = 0;
};

} // namespace nalvor
