// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace nalvor {

inline constexpr unsigned kMinToneMs = 75;

inline constexpr unsigned kTickFrequency = 698;
inline constexpr unsigned kTickMs = 70;
inline constexpr unsigned kSignalFrequency = 200;
inline constexpr unsigned kSignalMs = 200;

class Sound
{
public:
    virtual ~Sound() = default;
    // Sounds the tone (at least kMinToneMs; frequency 0 is silence) and returns when it has ended.
    virtual void Tone(unsigned frequency, unsigned durationMs) = 0;
    virtual void Delay(unsigned milliseconds) = 0;
};

} // namespace nalvor
