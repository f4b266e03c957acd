// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pulse_sound.h"
#include "commands/shell/tone_synthesis.h"
#include "core/sound.h"
#include "test_folder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

bool Installed(const char* program) { return fs::exists(fs::path("/usr/bin") / program); }

// Polls a condition until it holds, for at most a minute: long enough for a loaded machine, an
// upper bound only.
template <typename Condition> bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A PulseAudio server of the test's own in its folder, whose only sink writes what it plays, at
// the tones' rate and in real time, silence included, into a named pipe; started here and ended
// by its own id.
class PulseServer
{
public:
    // Its files in the folder; its socket at the path given, whose length a socket's address
    // bounds.
    PulseServer(const fs::path& folder, const fs::path& socket)
        : m_folder(folder)
        , m_socket(socket)
    {
        if (!Installed("pulseaudio") || !Installed("pactl")) {
            m_whyNot = "PulseAudio and its tools are not installed (Debian pulseaudio, "
                       "pulseaudio-utils)";
            return;
        }
        fs::create_directories(folder / "runtime");
        fs::permissions(folder / "runtime", fs::perms::owner_all);
        std::ofstream(folder / "servidor.pa")
            << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << Socket()
            << "\nload-module module-pipe-sink sink_name=nalvor use_system_clock_for_timing=yes"
               " format=s16le channels=1 rate="
            << PulseSound::kSampleRate << " file=" << Speaker().string()
            << "\nset-default-sink nalvor\n";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        environment.insert(
            QStringLiteral("PULSE_RUNTIME_PATH"), QString::fromStdString(Path("runtime")));
        environment.insert(
            QStringLiteral("PULSE_STATE_PATH"), QString::fromStdString(Path("state")));
        m_server.setProcessEnvironment(environment);
        m_server.setStandardOutputFile(QString::fromStdString(Path("servidor.log")));
        m_server.setStandardErrorFile(QString::fromStdString(Path("servidor.log")));
        m_server.start(QStringLiteral("pulseaudio"),
            { QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--log-target=stderr"), QStringLiteral("-F"),
                QString::fromStdString(Path("servidor.pa")) });
        if (!m_server.waitForStarted()) {
            m_whyNot = "pulseaudio could not start: " + m_server.errorString().toStdString();
            return;
        }
        if (!Eventually([this] { return Ask({ QStringLiteral("info") }).has_value(); })) {
            m_whyNot = "the PulseAudio server did not start; it said: " + Log();
        }
    }
    ~PulseServer() { Vanish(); }
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Empty when the server runs; otherwise why it does not.
    const std::string& WhyNot() const { return m_whyNot; }
    // The named pipe into which the sink plays.
    fs::path Speaker() const { return m_folder / "altavoz"; }
    std::string Address() const { return "unix:" + Socket(); }

    // What pactl answers about this server, when it answers.
    std::optional<std::string> Ask(const QStringList& words) const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
            QStringList { QStringLiteral("-s"), QString::fromStdString(Address()) } + words);
        if (!pactl.waitForFinished() || pactl.exitStatus() != QProcess::NormalExit
            || pactl.exitCode() != 0) {
            return std::nullopt;
        }
        return pactl.readAllStandardOutput().toStdString();
    }

    // Pauses or resumes the server, as a system under load might.
    void Signal(int signal) const { ::kill(static_cast<pid_t>(m_server.processId()), signal); }

    // Ends the server at once, as when the sound server of a session goes away.
    void Vanish()
    {
        if (m_server.state() != QProcess::NotRunning) {
            Signal(SIGCONT);
            m_server.kill();
            m_server.waitForFinished();
        }
    }

private:
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    std::string Socket() const { return m_socket.string(); }
    std::string Log() const
    {
        std::ifstream file(m_folder / "servidor.log");
        return { std::istreambuf_iterator<char>(file), {} };
    }

    fs::path m_folder;
    fs::path m_socket;
    QProcess m_server;
    std::string m_whyNot;
};

// Records, sample by sample, what the server's sink plays, until it is stopped.
class Recorder
{
public:
    explicit Recorder(const PulseServer& server)
        : m_pipe(::open(server.Speaker().c_str(), O_RDONLY | O_NONBLOCK))
    {
        if (m_pipe >= 0) {
            m_reader = std::thread([this] { Read(); });
        }
    }
    ~Recorder() { Stop(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Recording() const { return m_pipe >= 0; }

    // What was played until now.
    std::vector<std::int16_t> Samples() const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<std::int16_t> samples(m_bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), m_bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    std::vector<std::int16_t> Stop()
    {
        if (m_reader.joinable()) {
            m_stop = true;
            m_reader.join();
        }
        if (m_pipe >= 0) {
            ::close(m_pipe);
            m_pipe = -1;
        }
        return Samples();
    }

private:
    void Read()
    {
        std::array<char, 4096> buffer {};
        while (!m_stop) {
            pollfd ready { m_pipe, POLLIN, 0 };
            const ssize_t got =
                ::poll(&ready, 1, 50) > 0 ? ::read(m_pipe, buffer.data(), buffer.size()) : 0;
            if (got > 0) {
                const std::lock_guard lock(m_mutex);
                m_bytes.append(buffer.data(), static_cast<std::size_t>(got));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    int m_pipe = -1;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::string m_bytes;
    std::thread m_reader;
};

// A stretch of sound between silences, as a listener would measure it.
struct Heard
{
    double frequency = 0.0;
    double lengthMs = 0.0;
    std::int16_t loudest = 0;
};

std::vector<Heard> TonesIn(const std::vector<std::int16_t>& samples)
{
    std::vector<Heard> tones;
    const double rate = PulseSound::kSampleRate;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::vector<std::size_t> flips;
        Heard tone;
        for (; i < samples.size() && samples[i] != 0; ++i) {
            if (i > start && (samples[i] > 0) != (samples[i - 1] > 0)) {
                flips.push_back(i);
            }
            tone.loudest = std::max<std::int16_t>(tone.loudest, std::abs(samples[i]));
        }
        tone.lengthMs = 1000.0 * static_cast<double>(i - start) / rate;
        if (flips.size() >= 2) {
            // Half periods between the first and the last flip.
            const double halfPeriods = static_cast<double>(flips.size() - 1);
            tone.frequency =
                halfPeriods / 2.0 / (static_cast<double>(flips.back() - flips.front()) / rate);
        }
        tones.push_back(tone);
    }
    return tones;
}

// Waits until the sink has played this many tones to their end, silence after each: the sound
// goes out on a thread of its own, which a loaded machine may run late.
bool HeardTones(const Recorder& recorder, std::size_t count)
{
    return Eventually([&recorder, count] {
        const std::vector<std::int16_t> samples = recorder.Samples();
        const bool lastEnded = samples.empty() || samples.back() == 0;
        return TonesIn(samples).size() - (lastEnded ? 0 : 1) >= count;
    });
}

class PulseTones : public testing::Test
{
protected:
    PulseTones()
    {
        std::string folder = (fs::temp_directory_path() / "nalvor-pa-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            m_socketFolder = folder;
        }
    }
    ~PulseTones() override
    {
        std::error_code ignored;
        fs::remove_all(m_socketFolder, ignored);
    }
    PulseTones(const PulseTones&) = delete;
    PulseTones& operator=(const PulseTones&) = delete;

    fs::path Socket() const { return m_socketFolder / "pulse.sock"; }

    test::TestFolder m_folder;
    // Short, where the test's own folder could be too long for a socket's address.
    fs::path m_socketFolder;
};

TEST_F(PulseTones, TheTickAndTheSignalSoundAtTheirPitchForTheirTimeAndSilenceSoundsNot)
{
    PulseServer server(m_folder.Path() / "uno", Socket());
    if (!server.WhyNot().empty()) {
        GTEST_SKIP() << server.WhyNot();
    }
    Recorder recorder(server);
    ASSERT_TRUE(recorder.Recording()) << "the sink's pipe cannot be read";
    struct Request
    {
        unsigned frequency;
        unsigned durationMs;
    };
    const Request requests[] = { { kTickFrequency, kTickMs }, { 0, 150 },
        { kSignalFrequency, kSignalMs }, { 0, 150 }, { kTickFrequency, 150 } };
    std::vector<Request> sounding;
    {
        PulseSound sound(server.Address());
        for (const Request& request : requests) {
            sound.Tone(request.frequency, request.durationMs);
            // Each tone is heard to its end before the next request, and before the stream
            // closes: what is measured is the tone, not how late its thread ran.
            if (request.frequency != 0) {
                sounding.push_back(request);
                ASSERT_TRUE(HeardTones(recorder, sounding.size())) << sounding.size();
            }
        }
    }
    const std::vector<Heard> heard = TonesIn(recorder.Stop());
    ASSERT_EQ(heard.size(), sounding.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(testing::Message()
            << sounding[i].frequency << " Hz, asked " << sounding[i].durationMs << " ms");
        const double frequency = sounding[i].frequency;
        EXPECT_NEAR(heard[i].frequency, frequency, frequency / 1000.0);
        // To the sample: the server plays the wave as it was sent.
        EXPECT_NEAR(heard[i].lengthMs,
            ToneDurationMs(sounding[i].frequency, sounding[i].durationMs),
            1000.0 / PulseSound::kSampleRate);
        EXPECT_EQ(heard[i].loudest, 8191) << "a quarter of the full scale";
        std::cout << "oído: " << heard[i].frequency << " Hz durante " << heard[i].lengthMs
                  << " ms\n";
    }
}

TEST_F(PulseTones, AServerThatGoesAwayOrHangsNeverStopsTheTonesTimeAndAnewOneIsHeard)
{
    auto server = std::make_unique<PulseServer>(m_folder.Path() / "dos", Socket());
    if (!server->WhyNot().empty()) {
        GTEST_SKIP() << server->WhyNot();
    }
    PulseSound sound(server->Address());
    sound.Tone(kSignalFrequency, kSignalMs);
    server->Vanish();
    // Each returns after its time: no signal from the closed connection ends the program.
    sound.Tone(kSignalFrequency, kSignalMs);
    sound.Tone(kTickFrequency, kTickMs);

    // A new server at the same address is found at the next tone.
    server = std::make_unique<PulseServer>(m_folder.Path() / "tres", Socket());
    ASSERT_EQ(server->WhyNot(), "");
    {
        Recorder recorder(*server);
        ASSERT_TRUE(recorder.Recording()) << "the sink's pipe cannot be read";
        sound.Tone(kTickFrequency, kTickMs);
        ASSERT_TRUE(HeardTones(recorder, 1));
        const std::vector<Heard> heard = TonesIn(recorder.Stop());
        ASSERT_EQ(heard.size(), 1U);
        EXPECT_NEAR(heard[0].frequency, kTickFrequency, kTickFrequency / 1000.0);
    }

    // A server that stops answering holds neither the tones nor the end of the sound.
    server->Signal(SIGSTOP);
    {
        PulseSound another(server->Address());
        another.Tone(kSignalFrequency, kSignalMs);
        another.Tone(kTickFrequency, kTickMs);
    }
    sound.Tone(kSignalFrequency, kSignalMs);
    server->Signal(SIGCONT);
}

} // namespace
} // namespace nalvor
