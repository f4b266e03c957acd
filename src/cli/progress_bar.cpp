// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_bar.h"

#include "core/number_text.h"
#include "core/simulator_state.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace nalvor {

namespace {

// Draws a progress line that rewrites itself, and builds the texts shown on it. Update and the
// callers of SweepProgressText make a line around BarText, and Show writes it over the previous
// one, remembering its length. Finish ends the line, after which the next Show starts afresh.
constexpr long long kBarWidth = 30;
constexpr long long kSecondsPerMinute = 60;
constexpr long long kSecondsPerHour = 3600;

// Expects a value that is not negative: 7 gives "07", and 12 stays as it is.
std::string TwoDigits(long long value)
{
    std::string digits = std::to_string(value);
    if (value < 10) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

// "0:07", "12:30", "2:05:00".
std::string ClockText(long long seconds)
{
    // 7500 seconds are 2 hours with 300 seconds over, so 5 minutes and "2:05:00".
    const long long hours = seconds / kSecondsPerHour;
    const long long minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const std::string tail = TwoDigits(seconds % kSecondsPerMinute);
    if (hours > 0) {
        return std::to_string(hours) + ':' + TwoDigits(minutes) + ':' + tail;
    }
    return std::to_string(minutes) + ':' + tail;
}

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled)
    : m_out(out)
    , m_enabled(enabled)
{
}

void ProgressBar::Update(const SimulatorState& state, int done)
{
    Show(BarText(done, state.totalIterations) + " iteración " + std::to_string(done) + '/'
        + std::to_string(state.totalIterations) + "  epsilon " + FixedText(state.epsilon, 3)
        + "  delta " + FixedText(state.delta, 3));
}

void ProgressBar::Show(std::string_view line)
{
    if (!m_enabled) {
        return;
    }
    // Blanks over whatever a longer line before left behind.
    const std::string blanks(m_shownLength > line.size() ? m_shownLength - line.size() : 0, ' ');
    // The carriage return goes back to the start of the line; with no newline written, the flush
    // makes each step appear at once.
    m_out << '\r' << line << blanks << std::flush;
    m_shown = true;
    m_shownLength = line.size();
}

void ProgressBar::Finish()
{
    // A disabled bar never sets m_shown, so it gets no newline either, and a second call writes
    // nothing.
    if (m_shown) {
        m_out << '\n';
        m_shown = false;
        m_shownLength = 0;
    }
}

std::string BarText(long long done, long long total)
{
    // 4 of 10 fills 4 * 30 / 10 = 12 places. A total of zero divides by 1 instead, and the clamp
    // keeps both string lengths below from going negative when done exceeds total.
    const long long filled = std::clamp(done * kBarWidth / std::max(total, 1LL), 0LL, kBarWidth);
    return '[' + std::string(static_cast<std::size_t>(filled), '#')
        + std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + ']';
}

std::string SweepProgressText(std::size_t done, std::size_t total, double elapsedSeconds)
{
    const auto doneCount = static_cast<long long>(done);
    const auto totalCount = static_cast<long long>(total);
    std::string text = BarText(doneCount, totalCount) + ' ' + std::to_string(done) + '/'
        + std::to_string(total) + " ejecuciones";
    // With no run done there is no average to project, and with all done nothing is left.
    if (done > 0 && done < total) {
        // 4 of 10 runs in 9 seconds average 2.25, so the other 6 need 13.5, rounded up to "0:14".
        const double left =
            elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
        text += "  quedan " + ClockText(std::llround(std::ceil(left)));
    }
    return text;
}

} // namespace nalvor
