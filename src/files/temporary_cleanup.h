// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <string>

namespace nalvor {

// While it lives, the temporary file of this name in the open folder is removed when SIGINT,
// SIGTERM or SIGHUP ends the process; the signal then kills it as it would have. A signal the
// process ignores or handles itself is left as it is. Nothing can remove it after SIGKILL.
class PendingTemporary
{
public:
    PendingTemporary(int folder, const std::string& name);
    ~PendingTemporary();
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

private:
    int m_slot;
};

// While it lives, SIGINT, SIGTERM and SIGHUP wait: blocked in this thread, and held by the
// cleaning handler in any other thread that takes one. When it ends, a signal that came meanwhile
// takes its course, removing the pending temporaries and ending the process as it would have.
class HeldSignals
{
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t m_before;
};

} // namespace nalvor
