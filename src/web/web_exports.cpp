// SPDX-License-Identifier: GPL-3.0-or-later
// What the page downloads and prints: the weight file, the weights as patterns, and the
// practice report's first page.
#include "cli/map_files.h"
#include "commands/practice_report.h"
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
    if (!text.empty()) {
        m_weightFile = name;
    }
    return text;
}

std::string WebSession::ExportText() { return Written(SaveWeightsAsPatterns); }

std::string WebSession::Written(bool (*save)(Simulator&, const std::string&, CliIo&))
{
    MemoryIo streams;
    return save(*m_sim, std::string(kStandardStream), streams.io) ? streams.out.str()
                                                                  : std::string();
}

} // namespace nalvor
