// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/run/run_speed.h"

namespace nalvor {

// Turns a speed into its wording and its step interval, with 0 as no limit in both.
std::string RunSpeedText(int iterationsPerSecond)
{
    if (iterationsPerSecond == 0) {
        return "sin límite";
    }
    return iterationsPerSecond == 1 ? std::string("1 iteración/s")
                                    : std::to_string(iterationsPerSecond) + " iteraciones/s";
}

int StepIntervalMs(int iterationsPerSecond)
{
    // 0 must not reach the division; 500 gives 2 ms.
    return iterationsPerSecond == 0 ? 0 : 1000 / iterationsPerSecond;
}

} // namespace nalvor
