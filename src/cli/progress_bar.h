#pragma once

#include <iosfwd>

namespace nalvor {

struct SimulatorState;

// One line on a terminal, rewritten after every iteration; silent when disabled, so that a
// redirected standard error receives nothing.
class ProgressBar
{
public:
    ProgressBar(std::ostream& out, bool enabled);

    void Update(const SimulatorState& state);
    // Ends the line once something was shown.
    void Finish();

private:
    std::ostream& m_out;
    bool m_enabled;
    bool m_shown = false;
};

} // namespace nalvor
