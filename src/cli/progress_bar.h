// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace nalvor {

struct SimulatorState;

// One line on a terminal, rewritten at every step; silent when disabled, so that a redirected
// standard error receives nothing.
class ProgressBar
{
public:
    ProgressBar(std::ostream& out, bool enabled);

    // The iterations of a training run done, with the learning rate and radius of the last.
    void Update(const SimulatorState& state, int done);
    // Any line in place of the last one.
    void Show(std::string_view line);
    // Ends the line once something was shown.
    void Finish();

private:
    std::ostream& m_out;
    bool m_enabled;
    bool m_shown = false;
    std::size_t m_shownLength = 0;
};

// "[#######.......................]": done of total in a bar of fixed width.
std::string BarText(long long done, long long total);

// The runs of a sweep done, and the time left if the rest take as long as those did.
std::string SweepProgressText(std::size_t done, std::size_t total, double elapsedSeconds);

} // namespace nalvor
