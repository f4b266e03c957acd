// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace nalvor {

// How long a tone request lasts: a sounding tone at least kMinToneMs, silence as asked.
unsigned ToneDurationMs(unsigned frequency, unsigned durationMs);

// One channel of a square wave of the given frequency, ±amplitude, lasting ToneDurationMs;
// empty for frequency 0.
std::vector<float> SquareWave(
    unsigned frequency, unsigned durationMs, int sampleRate, float amplitude);

} // namespace nalvor
