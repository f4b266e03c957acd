// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pulse_sound.h"

#include "commands/shell/tone_synthesis.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <pulse/simple.h>
#include <thread>
#include <utility>
#include <vector>

namespace nalvor {

namespace {

using Samples = std::vector<std::int16_t>;

constexpr float kAmplitude = 0.25F;
// Tones that wait for a server that does not take them; beyond these the oldest is dropped.
constexpr std::size_t kMostWaiting = 4;
// After so long without a tone the stream is closed, so that the output may sleep.
constexpr auto kIdleStream = std::chrono::seconds(2);

Samples Encode(const std::vector<float>& wave)
{
    Samples samples;
    samples.reserve(wave.size());
    for (const float sample : wave) {
        samples.push_back(static_cast<std::int16_t>(
            sample * static_cast<float>(std::numeric_limits<std::int16_t>::max())));
    }
    return samples;
}

pa_simple* OpenStream(const std::string& server)
{
    const pa_sample_spec spec { PA_SAMPLE_S16LE, PulseSound::kSampleRate, 1 };
    constexpr std::uint32_t kServerChooses = std::numeric_limits<std::uint32_t>::max();
    pa_buffer_attr buffer {};
    buffer.maxlength = kServerChooses;
    // A second of sound: any tone goes out in one write.
    buffer.tlength = PulseSound::kSampleRate * sizeof(std::int16_t);
    // Playback starts with the first sample, not once the buffer is full.
    buffer.prebuf = sizeof(std::int16_t);
    buffer.minreq = kServerChooses;
    buffer.fragsize = kServerChooses;
    int error = 0;
    return pa_simple_new(server.empty() ? nullptr : server.c_str(), "Nalvor", PA_STREAM_PLAYBACK,
        nullptr, "Tono", &spec, nullptr, &buffer, &error);
}

} // namespace

struct PulseSound::Player
{
    std::string server;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Samples> waiting;
    bool stop = false;
};

namespace {

// The thread that sends the tones; a server that is missing, or has gone, is tried again at the
// next tone.
void SendTones(const std::shared_ptr<PulseSound::Player>& player)
{
    pa_simple* stream = nullptr;
    for (;;) {
        Samples tone;
        {
            std::unique_lock lock(player->mutex);
            const auto ready = [&] { return player->stop || !player->waiting.empty(); };
            if (stream != nullptr && !player->wake.wait_for(lock, kIdleStream, ready)) {
                pa_simple_free(stream);
                stream = nullptr;
                continue;
            }
            player->wake.wait(lock, ready);
            if (player->stop) {
                break;
            }
            tone = std::move(player->waiting.front());
            player->waiting.pop_front();
        }
        if (stream == nullptr) {
            stream = OpenStream(player->server);
        }
        int error = 0;
        if (stream != nullptr
            && pa_simple_write(stream, tone.data(), tone.size() * sizeof(std::int16_t), &error)
                < 0) {
            pa_simple_free(stream);
            stream = nullptr;
        }
    }
    if (stream != nullptr) {
        pa_simple_free(stream);
    }
}

} // namespace

PulseSound::PulseSound(std::string server)
    : m_player(std::make_shared<Player>())
{
    m_player->server = std::move(server);
    // Never joined: a server that stops answering may hold it for as long as it likes.
    std::thread(SendTones, m_player).detach();
}

PulseSound::~PulseSound()
{
    {
        const std::lock_guard lock(m_player->mutex);
        m_player->stop = true;
    }
    m_player->wake.notify_one();
}

void PulseSound::Tone(unsigned frequency, unsigned durationMs)
{
    if (frequency != 0) {
        Samples tone = Encode(SquareWave(frequency, durationMs, kSampleRate, kAmplitude));
        {
            const std::lock_guard lock(m_player->mutex);
            if (m_player->waiting.size() >= kMostWaiting) {
                m_player->waiting.pop_front();
            }
            m_player->waiting.push_back(std::move(tone));
        }
        m_player->wake.notify_one();
    }
    Delay(ToneDurationMs(frequency, durationMs));
}

void PulseSound::Delay(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace nalvor
