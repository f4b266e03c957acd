// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_history.h"

#include "cli/map_files.h"
#include "commands/fields/field_rules.h"
#include "commands/run/history_animation.h"
#include "core/simulator.h"
#include "display/curve_plot.h"
#include "display/neuron_story.h"
#include "display/view_paint.h"
#include "web/canvas_surface.h"
#include "web/memory_io.h"
#include "web/no_cursor.h"
#include "web/page_fields.h"

#include <emscripten/val.h>
#include <utility>
#include <vector>

namespace nalvor {

using emscripten::val;

namespace {

// The window's dock marks the moment in this green.
constexpr Rgb kMomentColour { 0, 128, 0 };

} // namespace

// The limits come from kAnimationDelayRange, the same range BeginAnimation checks against, so the
// form never proposes bounds that the check would then refuse.
val PageHistory::AnimationFields()
{
    val delay = val::object();
    delay.set("name", std::string("delay"));
    delay.set("value", FormatIntegerField(kDefaultAnimationDelayMs));
    delay.set("low", FormatIntegerField(kAnimationDelayRange.low));
    delay.set("high", FormatIntegerField(kAnimationDelayRange.high));
    val fields = val::array();
    fields.call<void>("push", delay);
    return fields;
}

// The history has to take the event first: only then does an empty history tell that this run
// starts it afresh. A history that goes on still has its frames, and keeps the curve iteration it
// began at. The last run in the curve is this one, since the curve hears of it before the history
// does.
void PageHistory::RunStarted(const Simulator& sim, std::uint16_t seed)
{
    m_history.RunStarted(sim, seed);
    if (m_history.Empty() && !m_curve.Runs().empty()) {
        m_firstCurveIteration = m_curve.Runs().back().firstIteration;
    }
}

val PageHistory::Frames() const
{
    val frames = val::array();
    for (std::size_t i = 0; i < m_history.FrameCount(); ++i) {
        const HistoryFrame& frame = m_history.Frame(i);
        val row = val::object();
        row.set("iteration", frame.HistoryIteration());
        // The total is on the same scale as the iteration beside it: a frame of a 50-iteration run
        // that follows 100 earlier iterations gives 150.
        row.set("totalIterations", frame.earlierIterations + frame.totalIterations);
        frames.call<void>("push", row);
    }
    return frames;
}

// Returns a copy of the simulator set to the frame, owned by the caller, or null for an index
// outside the history, which with no frames is every index.
std::unique_ptr<Simulator> PageHistory::Shown(const Simulator& sim, int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_history.FrameCount()) {
        return nullptr;
    }
    auto shown = std::make_unique<Simulator>(sim);
    m_history.ShowFrame(static_cast<std::size_t>(index), *shown);
    return shown;
}

void PageHistory::DrawFrame(const Simulator& sim, int index, bool print, val target) const
{
    const std::unique_ptr<Simulator> shown = Shown(sim, index);
    if (!shown) {
        return;
    }
    // Set on the copy, so a printed frame leaves the flag of the map in memory as it was.
    shown->state.printing = print ? 1 : 0;
    CanvasSurface surface(std::move(target));
    NoCursor cursor;
    DrawSelectedDisplay(*shown, surface, cursor);
}

std::string PageHistory::NeuronStoryAt(const Simulator& sim, int index, int x, int y) const
{
    const std::unique_ptr<Simulator> shown = Shown(sim, index);
    if (!shown) {
        return {};
    }
    const std::optional<NeuronSpot> spot = NeuronAt(*shown, x, y);
    return spot ? SpotStory(*shown, *spot) : std::string();
}

void PageHistory::MarkMoment(
    const CurvePlot& plot, PlotSurface& surface, int index, double height) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_history.FrameCount()) {
        return;
    }
    // A history that began at the curve's iteration 200 puts its frame of iteration 30 at 230.
    const double x = plot.XOf(m_firstCurveIteration
        + m_history.Frame(static_cast<std::size_t>(index)).HistoryIteration());
    surface.SetPen(kMomentColour, surface.LineHeight() / 6.0, false);
    surface.DrawLine({ x, 0.0 }, { x, height });
}

std::string PageHistory::WeightFileText(const Simulator& sim, int index) const
{
    const std::unique_ptr<Simulator> shown = Shown(sim, index);
    MemoryIo streams;
    // The null test comes first, so an index outside the history gives an empty text without
    // reaching the save.
    return shown && SaveWeights(*shown, std::string(kStandardStream), streams.io)
        ? streams.out.str()
        : std::string();
}

val PageHistory::BeginAnimation(val fields)
{
    FieldReader read(std::move(fields));
    const int delayMs = read.Integer("delay", kAnimationDelayRange);
    if (read.Refused()) {
        return read.Refusal();
    }
    // The refusal names the delay because the form has no other field to show it at.
    if (m_history.Empty()) {
        return RefusalOf("delay", "no hay historia del entrenamiento que animar");
    }
    // Stored only after both checks, so a refused form leaves the delay of the animation accepted
    // before.
    m_delayMs = delayMs;
    return val::null();
}

int PageHistory::AnimationFrameDelay(int index) const
{
    // Qualified because the member of the same name hides the free function here.
    return nalvor::AnimationFrameDelay(
        m_delayMs, static_cast<std::size_t>(index), m_history.FrameCount());
}

} // namespace nalvor
