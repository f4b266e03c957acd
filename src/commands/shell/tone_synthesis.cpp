// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/shell/tone_synthesis.h"

#include "core/sound.h"

#include <algorithm>
#include <cstdint>

namespace nalvor {

unsigned ToneDurationMs(unsigned frequency, unsigned durationMs)
{
    return frequency == 0 ? durationMs : std::max(durationMs, kMinToneMs);
}

std::vector<float> SquareWave(
    unsigned frequency, unsigned durationMs, int sampleRate, float amplitude)
{
    if (frequency == 0 || sampleRate <= 0) {
        return {};
    }
    const auto rate = static_cast<std::uint64_t>(sampleRate);
    const std::uint64_t count = rate * ToneDurationMs(frequency, durationMs) / 1000U;
    std::vector<float> samples(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        // Which half period sample i falls in, counted in whole samples so the wave never drifts.
        const bool high = (2U * std::uint64_t { frequency } * i / rate) % 2U == 0;
        samples[i] = high ? amplitude : -amplitude;
    }
    return samples;
}

} // namespace nalvor
