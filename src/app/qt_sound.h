// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound.h"

#include <QAudioFormat>
#include <memory>

class QAudioSink;
class QIODevice;

namespace nalvor {

// Tones as square waves through the default audio output; where there is none, the same wait
// in silence. Both calls sleep for their whole duration, as the speaker did.
class QtSound final : public Sound
{
public:
    QtSound();
    ~QtSound() override;

    void Tone(unsigned frequency, unsigned durationMs) override;
    void Delay(unsigned milliseconds) override;

private:
    bool OpenSink();
    void Play(unsigned frequency, unsigned durationMs);

    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace nalvor
