// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/shell/tone_synthesis.h"

#include <cmath>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Checks the tone synthesis by the properties of its results, not against stored samples: first
// the rule for durations, then the square wave, then the inputs that give no samples at all. The
// wave test takes its expected length from ToneDurationMs, so it relies on the rule that the first
// test pins down.
TEST(ToneSynthesis, SoundingTonesLastAtLeast75MsAndSilenceAsAsked)
{
    struct Case
    {
        unsigned frequency;
        unsigned requested;
        unsigned lasting;
    };
    // A sounding tone is raised to 75 ms even from 0, while frequency 0 keeps its 10 ms.
    const Case cases[] = { { 698, 70, 75 }, { 200, 200, 200 }, { 500, 75, 75 }, { 1000, 0, 75 },
        { 0, 50, 50 }, { 0, 10, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, " << c.requested << " ms");
        EXPECT_EQ(ToneDurationMs(c.frequency, c.requested), c.lasting);
    }
}

TEST(ToneSynthesis, SquareWaveHasTheFrequencyLengthAndAmplitudeAsked)
{
    struct Case
    {
        unsigned frequency;
        unsigned durationMs;
        int sampleRate;
    };
    const Case cases[] = { { 698, 70, 48000 }, { 200, 200, 44100 }, { 440, 1000, 8000 },
        { 19, 300, 48000 } };
    constexpr float kAmplitude = 0.25F;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz at " << c.sampleRate);
        const std::vector<float> wave =
            SquareWave(c.frequency, c.durationMs, c.sampleRate, kAmplitude);
        const unsigned lasting = ToneDurationMs(c.frequency, c.durationMs);
        // 698 Hz for 70 ms lasts 75, so at 48000 samples a second the wave has 3600. A wrong size
        // stops the test before front() is read.
        ASSERT_EQ(wave.size(), static_cast<std::size_t>(c.sampleRate) * lasting / 1000U);

        int risingEdges = 0;
        int high = 0;
        for (std::size_t i = 0; i < wave.size(); ++i) {
            ASSERT_TRUE(wave[i] == kAmplitude || wave[i] == -kAmplitude) << "sample " << i;
            high += wave[i] > 0.0F ? 1 : 0;
            risingEdges += i > 0 && wave[i - 1] < 0.0F && wave[i] > 0.0F ? 1 : 0;
        }
        EXPECT_EQ(wave.front(), kAmplitude);
        // Every period begins with a rising edge except the first, which starts high.
        const double periods = c.frequency * lasting / 1000.0;
        // 698 Hz over 75 ms makes 52.35 periods; the margin of 1 covers the unfinished one.
        EXPECT_NEAR(risingEdges + 1, periods, 1.0);
        // Half of every period is high; only the last, unfinished one may tip the balance.
        const double halfPeriod = c.sampleRate / (2.0 * c.frequency);
        // At 698 Hz and 48000 samples a second, half a period is about 34.4 samples; the extra 1
        // allows for edges falling on whole samples.
        EXPECT_LE(std::abs(high - static_cast<double>(wave.size()) / 2.0), halfPeriod + 1.0);
    }
}

TEST(ToneSynthesis, SilenceHasNoSamples)
{
    EXPECT_TRUE(SquareWave(0, 200, 48000, 0.5F).empty());
    EXPECT_TRUE(SquareWave(440, 200, 0, 0.5F).empty());
}

} // namespace
} // namespace nalvor
