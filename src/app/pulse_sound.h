// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound.h"

#include <memory>
#include <string>

namespace nalvor {

// Tones as square waves through PulseAudio's simple API (which PipeWire desktops serve too);
// without a server, or once it has gone, the same wait in silence. Both calls sleep for their
// whole duration, as the speaker did; the sound itself goes out on a thread of its own, so a
// server that is slow or stops answering never holds the caller longer.
class PulseSound final : public Sound
{
public:
    // The server as PulseAudio names one ("unix:/ruta/socket"); empty for the user's own.
    explicit PulseSound(std::string server = {});
    ~PulseSound() override;
    PulseSound(const PulseSound&) = delete;
    PulseSound& operator=(const PulseSound&) = delete;

    void Tone(unsigned frequency, unsigned durationMs) override;
    void Delay(unsigned milliseconds) override;

    // The rate at which the tones are synthesised and sent, PulseAudio's own default.
    static constexpr int kSampleRate = 44100;

    struct Player;

private:
    // Shared with the thread, which may outlive this object while a server keeps it waiting.
    std::shared_ptr<Player> m_player;
};

} // namespace nalvor
