// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace nalvor
