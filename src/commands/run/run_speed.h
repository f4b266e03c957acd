// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace nalvor {

// The speeds that every run may be held to, in iterations a second, 0 first for no limit: the
// window's "Velocidad" and the page's.
inline constexpr std::array<int, 10> kRunSpeeds { 0, 1, 2, 5, 10, 20, 50, 100, 200, 500 };

// "20 iteraciones/s", or "sin límite" for 0.
std::string RunSpeedText(int iterationsPerSecond);

// The milliseconds between two steps of the run cycle at that speed; 0 for no limit.
int StepIntervalMs(int iterationsPerSecond);

} // namespace nalvor
