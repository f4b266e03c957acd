// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_sound.h"

#include "commands/tone_synthesis.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <cstdint>
#include <limits>

namespace nalvor {

namespace {

// Turns a requested tone into raw audio bytes, hands them all to the audio sink at once, then
// sleeps in the calling thread for as long as the tone lasts. The sink is opened at the first
// audible tone and kept; Play relies on OpenSink having set both the sink and m_format.
constexpr float kAmplitude = 0.25F;

QByteArray Encode(const std::vector<float>& wave, const QAudioFormat& format)
{
    // Each mono sample is repeated for every channel: 4410 samples in 16-bit stereo take 4410 × 4
    // = 17640 bytes.
    const int channels = format.channelCount();
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(wave.size()) * format.bytesPerFrame());
    for (const float sample : wave) {
        for (int c = 0; c < channels; ++c) {
            if (format.sampleFormat() == QAudioFormat::Float) {
                bytes.append(reinterpret_cast<const char*>(&sample), sizeof sample);
            } else {
                // The cast drops the fraction, so 0.25 becomes 0.25 × 32767 = 8191.75, stored as
                // 8191.
                const auto value = static_cast<std::int16_t>(
                    sample * static_cast<float>(std::numeric_limits<std::int16_t>::max()));
                bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
            }
        }
    }
    return bytes;
}

} // namespace

QtSound::QtSound() = default;

QtSound::~QtSound() = default;

void QtSound::Tone(unsigned frequency, unsigned durationMs)
{
    if (frequency != 0 && OpenSink()) {
        Play(frequency, durationMs);
    }
    Delay(ToneDurationMs(frequency, durationMs));
}

void QtSound::Delay(unsigned milliseconds) { QThread::msleep(milliseconds); }

bool QtSound::OpenSink()
{
    if (m_sink) {
        return true;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return false;
    }
    // The device's own rate and channel count are kept; only the sample type is tried, Int16 then
    // Float, the two that Encode can write.
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format)) {
            return false;
        }
    }
    m_format = format;
    m_sink = std::make_unique<QAudioSink>(device, format);
    return true;
}

void QtSound::Play(unsigned frequency, unsigned durationMs)
{
    const QByteArray bytes =
        Encode(SquareWave(frequency, durationMs, m_format.sampleRate(), kAmplitude), m_format);
    // Stopping first ends the previous tone and lets the new buffer size take effect at the next
    // start.
    m_sink->stop();
    // The whole tone fits in the buffer, so it plays on while this thread sleeps.
    m_sink->setBufferSize(bytes.size());
    if (QIODevice* output = m_sink->start()) {
        output->write(bytes);
    }
}

} // namespace nalvor
