// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_syntax.h"

namespace nalvor {

namespace option {
// Names the options that sweep has beyond the shared ones in cli_names.h and declares the two
// syntaxes that use them.
inline constexpr std::string_view kSeeds = "--seeds";
inline constexpr std::string_view kJobs = "--jobs";
inline constexpr std::string_view kShard = "--shard";
inline constexpr std::string_view kCsv = "--csv";
} // namespace option

const CommandSyntax& SweepSyntax();
const CommandSyntax& SweepMergeSyntax();

} // namespace nalvor
