// SPDX-License-Identifier: GPL-3.0-or-later
// What the page downloads and prints: the weight file, the weights as patterns, and the
// practice report's first page.
#include "cli/map_files.h"
#include "commands/commands.h"
#include "commands/report/practice_report.h"
#include "web/memory_io.h"
#include "web/web_session.h"

namespace nalvor {

using emscripten::val;

val WebSession::ReportFirstPageJson(const std::string& date, const std::string& student)
{
    ReportFirstPage first =
        SummarizeMap(*m_sim, m_weightFile, KnownHistory(), MeasureMapQuality(*m_sim), date);
    first.student = student;
    val page = val::object();
    page.set("title", first.title);
    page.set("student", first.student.empty() ? std::string() : StudentLine(first.student));
    page.set("date", first.date);
    val facts = val::array();
    for (const ReportFact& fact : first.facts) {
        val row = val::object();
        row.set("label", fact.label);
        row.set("value", fact.value);
        facts.call<void>("push", row);
    }
    page.set("facts", facts);
    // The curve's rows, which the page draws with its curve under the facts when there are any.
    page.set("curveRows", static_cast<int>(first.curve.size()));
    page.set("closingHeading", first.closingHeading);
    val closing = val::array();
    for (const std::string& paragraph : first.closing) {
        closing.call<void>("push", paragraph);
    }
    page.set("closing", closing);
    return page;
}

std::string WebSession::WeightFileText() { return Written(SaveWeights); }

std::string WebSession::DownloadWeightFile(const std::string& name)
{
    std::string text = WeightFileText();
    // A map still training is not the one the file holds.
    if (!text.empty() && !m_training) {
        m_weightFile = name;
    }
    return text;
}

std::string WebSession::ExportText() { return Written(SaveWeightsAsPatterns); }

std::string WebSession::Written(bool (*save)(Simulator&, const std::string&, CliIo&))
{
    MemoryIo streams;
    Simulator* written = m_sim.get();
    // During a run, the map as an abort would leave it there: the schedule's iterations still
    // to go, not the whole of them.
    std::unique_ptr<Simulator> stopped;
    if (m_training) {
        stopped = std::make_unique<Simulator>(*m_sim);
        PageShell quiet;
        AbortCommand(*stopped, quiet, quiet);
        written = stopped.get();
    }
    return save(*written, std::string(kStandardStream), streams.io) ? streams.out.str()
                                                                    : std::string();
}

} // namespace nalvor
