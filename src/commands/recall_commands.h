// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

struct Simulator;
class ShellUi;

// The parameters command during a pattern-by-pattern recall: the next pattern, or the end.
void ShowNextPattern(Simulator& sim, ShellUi& ui);

} // namespace nalvor
