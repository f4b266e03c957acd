// SPDX-License-Identifier: GPL-3.0-or-later
// The session's displays on the page's canvas surfaces: the one chosen with its fields, the
// training display during a run, the recall's pattern, the learning curve, and the neuron
// under the pointer.
#include "commands/display_setup.h"
#include "commands/fields/field_ranges.h"
#include "display/curve_plot.h"
#include "display/display_table.h"
#include "display/map_description.h"
#include "display/neuron_story.h"
#include "display/type_palette.h"
#include "display/view_paint.h"
#include "engine/map_evaluation.h"
#include "web/canvas_plot_surface.h"
#include "web/canvas_surface.h"
#include "web/no_cursor.h"
#include "web/web_session.h"

#include <optional>
#include <utility>

namespace nalvor {

using emscripten::val;

// Draws the session's displays and learning curve on canvas objects that the page hands in, and
// answers questions about single neurons. Draw takes the first case that holds: a training run,
// then a pattern recall, then the display asked for by name, which ReadDisplayChoice checks. All
// three work through the simulator state behind m_sim, so the mode, the printing flag or the
// prepared choice is set there before painting. A refused choice comes back as a { field, message
// } object, and a finished drawing as null.
val WebSession::DisplayButtons()
{
    val buttons = val::array();
    for (const DisplayRow& display : Displays()) {
        if (!display.name.empty()) {
            val button = val::object();
            button.set("name", std::string(display.name));
            button.set("label", std::string(display.label));
            buttons.call<void>("push", button);
        }
    }
    return buttons;
}

// Gives an empty text when no neuron lies at the point.
std::string WebSession::NeuronStoryAt(int x, int y) const
{
    const std::optional<NeuronSpot> spot = NeuronAt(*m_sim, x, y);
    return spot ? SpotStory(*m_sim, *spot) : std::string();
}

val WebSession::NeuronSpotCentre(int x, int y) const
{
    const std::optional<NeuronSpot> spot = SpotOf(*m_sim, { x, y });
    if (!spot) {
        return val::null();
    }
    val centre = val::object();
    centre.set("x", (spot->left + spot->right) / 2);
    centre.set("y", (spot->top + spot->bottom) / 2);
    return centre;
}

std::string WebSession::DescriptionText() const
{
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments, and the call would not compile.
    return nalvor::DescriptionText(DescribeMap(*m_sim));
}

// Fills a choice only to throw it away, so the page can test its fields without drawing or
// changing the simulator.
val WebSession::CheckDisplay(const std::string& name, val options) const
{
    DisplayChoice choice;
    return ReadDisplayChoice(name, std::move(options), choice);
}

val WebSession::Draw(const std::string& name, val options, val target)
{
    NoCursor cursor;
    if (m_training) {
        CanvasSurface surface(std::move(target));
        // Evaluates only when the map was marked stale; further redraws before the next mark reuse
        // the evaluation and both errors.
        if (m_mapStale) {
            EvaluateMap(*m_sim);
            // Both errors as the map stands at each refresh, for the page to show them live.
            m_quality = MeasureMapQuality(*m_sim);
            m_mapStale = false;
        }
        // Sets the mode itself, so the name and options that the page passed have no effect during
        // a run.
        m_sim->state.displayMode = kDisplayTraining;
        DrawSelectedDisplay(*m_sim, surface, cursor);
        return val::null();
    }
    if (Recalling()) {
        // The pattern that the recall has come to, in the colours asked for.
        CanvasSurface surface(std::move(target));
        m_sim->state.printing = options["print"].as<bool>() ? 1 : 0;
        PaintDisplay(*m_sim, surface, cursor);
        return val::null();
    }
    DisplayChoice choice;
    val refusal = ReadDisplayChoice(name, std::move(options), choice);
    // Returns before any state changes, so a refused choice leaves the canvas and the prepared
    // display as they were.
    if (!refusal.isNull()) {
        return refusal;
    }
    CanvasSurface surface(std::move(target));
    // Recalling() was false to get here, but the flag may be left over from an ended recall;
    // cleared, it cannot make a later recall state count as pattern by pattern.
    m_patternRecall = false;
    PrepareDisplay(*m_sim, choice);
    PaintDisplay(*m_sim, surface, cursor);
    return val::null();
}

// An unknown name leaves the present palette in place and returns false.
bool WebSession::SetPalette(const std::string& name)
{
    const PaletteRow* palette = PaletteNamed(name);
    if (palette != nullptr) {
        m_sim->state.typePalette = palette->palette;
    }
    return palette != nullptr;
}

void WebSession::DrawCurve(double width, double height, val target) const
{
    DrawCurveAtMoment(width, height, std::move(target), -1);
}

void WebSession::DrawCurveAtMoment(double width, double height, val target, int frame) const
{
    CanvasPlotSurface surface(std::move(target));
    const CurvePlot plot({ 0.0, 0.0, width, height }, m_log.Rows(), surface);
    plot.Paint(MarkedIterations(m_log.Markers()));
    // An empty log has no moment to mark; the plot itself is painted all the same.
    if (!m_log.Rows().empty()) {
        m_history.MarkMoment(plot, surface, frame, height);
    }
}

val WebSession::ReadDisplayChoice(const std::string& name, val options, DisplayChoice& choice) const
{
    const DisplayRow* display = DisplayNamed(name);
    const int patterns = m_sim->state.patternCount;
    if (display == nullptr) {
        return RefusalOf("display", "presentación desconocida: " + name);
    }
    // Checked before the field is read, since with 0 patterns the range { 1, patterns } would hold
    // no number. With 3 patterns it admits 1 to 3.
    if (display->parameter == DisplayParameter::Pattern && patterns <= 0) {
        return RefusalOf("pattern", "no hay patrones que presentar");
    }
    choice.display = display;
    // Has to be read before the next line moves options into the reader.
    choice.print = options["print"].as<bool>();
    FieldReader read(std::move(options));
    // Reads only the field or fields that this display takes; anything else in the form goes
    // unchecked and cannot cause a refusal.
    switch (display->parameter) {
    case DisplayParameter::None:
        break;
    case DisplayParameter::Pattern:
        choice.pattern = read.Integer("pattern", { 1, patterns });
        break;
    case DisplayParameter::Discrimination:
        choice.discrimination = read.Number("discrimination", kDiscriminationRange);
        break;
    case DisplayParameter::Saturation:
        // The saturation dialog checks the negative field first.
        choice.saturation.negativeSaturation =
            read.Number("negativeSaturation", kNegativeSaturationRange);
        choice.saturation.positiveSaturation =
            read.Number("positiveSaturation", kPositiveSaturationRange);
        break;
    }
    // Null when all was accepted. The choice is filled in either case, so callers test this result
    // first.
    return read.Refusal();
}

} // namespace nalvor
