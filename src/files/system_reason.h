// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace nalvor {

// The system's reason for a failed file operation, in Spanish whatever the installed locales.
std::string SystemReason(int errorNumber);

} // namespace nalvor
