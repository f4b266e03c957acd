// SPDX-License-Identifier: GPL-3.0-or-later
// The session's analyses of the map: the winners table and the recall pattern by pattern.
#include "cli/map_reports.h"
#include "commands/commands.h"
#include "engine/map_evaluation.h"
#include "web/page_shell.h"
#include "web/web_session.h"

#include <sstream>

namespace nalvor {

std::string WebSession::WinnersJson()
{
    if (!m_training) {
        EvaluateMap(*m_sim);
    }
    std::ostringstream out;
    WriteWinners(*m_sim, ReportFormat::Json, out);
    return out.str();
}

void WebSession::StartPatternRecall()
{
    PageShell shell;
    shell.ChooseRecallFormat(kRecallPatternByPattern);
    RecallCommand(*m_sim, shell, shell);
    m_patternRecall = true;
}

void WebSession::NextPattern()
{
    if (Recalling()) {
        PageShell shell;
        ParametersOrNextCommand(*m_sim, shell, shell);
    }
}

bool WebSession::Recalling() const
{
    return m_patternRecall && m_sim->state.runState == kRunRecall;
}

} // namespace nalvor
