#include "cli/progress_bar.h"

#include "core/number_text.h"
#include "core/simulator_state.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace nalvor {

namespace {

constexpr int kBarWidth = 30;

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled)
    : m_out(out)
    , m_enabled(enabled)
{
}

void ProgressBar::Update(const SimulatorState& state)
{
    if (!m_enabled) {
        return;
    }
    const int done = static_cast<int>(state.iteration);
    const int total = std::max(state.totalIterations, 1);
    const int filled = std::clamp(done * kBarWidth / total, 0, kBarWidth);
    m_out << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] iteración "
          << done << '/' << state.totalIterations << "  epsilon " << FixedText(state.epsilon, 3)
          << "  delta " << FixedText(state.delta, 3) << std::flush;
    m_shown = true;
}

void ProgressBar::Finish()
{
    if (m_shown) {
        m_out << '\n';
        m_shown = false;
    }
}

} // namespace nalvor
