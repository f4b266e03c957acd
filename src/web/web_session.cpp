// SPDX-License-Identifier: GPL-3.0-or-later
// The session's files, staged so that a refused one changes nothing, and its state for the page.
#include "web/web_session.h"

#include "cli/map_files.h"
#include "display/display_title.h"
#include "files/import/scaling.h"
#include "files/label_file.h"
#include "web/memory_io.h"
#include "web/staged_file.h"

#include <sstream>
#include <utility>

namespace nalvor {

using emscripten::val;

std::string WebSession::LoadPatterns(
    const std::string& name, const std::string& text, const std::string& scaling)
{
    StagedFile stagedScaling(ScalingFileBeside(name), scaling);
    StagedFile staged(name, text);
    auto loaded = std::make_unique<Simulator>();
    MemoryIo streams;
    if (!nalvor::LoadPatterns(*loaded, name, streams.io)) {
        return Message(streams.err);
    }
    staged.Keep();
    stagedScaling.Keep();
    // The student's palette outlives the files.
    loaded->state.typePalette = m_sim->state.typePalette;
    m_sim = std::move(loaded);
    m_patterns = name;
    // The history is of maps on the patterns read before; the curve decides at the next run.
    m_history.Forget();
    m_weightFile.clear();
    m_hasWeights = false;
    m_training = false;
    return {};
}

std::string WebSession::LoadWeights(const std::string& name, const std::string& text)
{
    if (m_patterns.empty()) {
        return "abra antes un fichero de patrones";
    }
    StagedFile staged(name, text);
    auto loaded = std::make_unique<Simulator>();
    MemoryIo streams;
    if (!LoadPatternsAndWeights(*loaded, m_patterns, name, streams.io)) {
        return Message(streams.err);
    }
    staged.Keep();
    // The names belong to the patterns, which are the same.
    loaded->labels = m_sim->labels;
    loaded->state.typePalette = m_sim->state.typePalette;
    // The curve and the history go on when a run continues the map that the last one left.
    m_weightFile = name;
    m_sim = std::move(loaded);
    m_hasWeights = true;
    m_training = false;
    return {};
}

std::string WebSession::LoadLabels(const std::string& name, const std::string& text)
{
    if (m_patterns.empty()) {
        return "abra antes un fichero de patrones";
    }
    std::istringstream in(text);
    // The text is read from memory without staging; the name goes along and also heads the message
    // of a failed read.
    const LabelFileResult read = ReadLabels(*m_sim, in, name);
    if (read.Ok()) {
        return {};
    }
    return name + ": " + read.message;
}

val WebSession::Status() const
{
    const SimulatorState& state = m_sim->state;
    val status = val::object();
    status.set("patterns", m_patterns);
    status.set("patternCount", state.patternCount);
    status.set("mapX", state.mapX);
    status.set("mapY", state.mapY);
    status.set("hasWeights", m_hasWeights);
    status.set("training", m_training);
    // The iterations received from the training worker and not yet applied.
    status.set("received", m_received.Count());
    status.set("iteration", static_cast<int>(state.iteration));
    status.set("totalIterations", state.totalIterations);
    status.set("deltaIterations", state.deltaIterations);
    status.set("epsilonIterations", state.epsilonIterations);
    status.set("title", DisplayTitle(state));
    status.set("quantizationError", m_quality.quantizationError);
    status.set("curveRows", static_cast<int>(m_log.Rows().size()));
    status.set("topographicError", m_quality.topographicError);
    status.set("recalling", Recalling());
    status.set("currentPattern", state.currentPattern + 1);
    status.set("labelled", !m_sim->labels.labelFile.empty());
    return status;
}

} // namespace nalvor
