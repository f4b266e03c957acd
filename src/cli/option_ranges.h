// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/field_ranges.h"

namespace nalvor {

// The ranges of the options that no dialog has; the others are the dialogs' own.
inline constexpr IntegerRange kSeedRange { 0, 65535 };
inline constexpr IntegerRange kImageSideRange { 1, 16384 };
inline constexpr IntegerRange kJobsRange { 1, 1024 };

} // namespace nalvor
