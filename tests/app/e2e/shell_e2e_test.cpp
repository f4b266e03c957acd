// SPDX-License-Identifier: GPL-3.0-or-later
#include "own_home.h"
#include "test_folder.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The inherited environment with each NAME=value of settings in place of any NAME it held:
// with two copies of a name the first one would win, and that is the inherited one.
std::vector<std::string> Environment(
    const std::vector<std::string>& inherited, const std::vector<std::string>& settings)
{
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (const std::string& entry : inherited) {
        if (std::none_of(settings.begin(), settings.end(),
                [&](const std::string& setting) { return name(setting) == name(entry); })) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

std::vector<std::string> InheritedEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    return env;
}

// A child process, ended by its own id when the test is done with it.
class Child
{
public:
    Child(std::vector<std::string> args, const std::vector<std::string>& settings,
        const fs::path& folder)
    {
        std::vector<std::string> env = Environment(InheritedEnvironment(), settings);
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        std::vector<char*> argv = Pointers(args);
        std::vector<char*> envp = Pointers(env);
        m_startError = posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
        if (m_startError != 0) {
            m_pid = -1;
        }
        fs::current_path(previous);
    }
    ~Child()
    {
        if (Running()) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return m_pid > 0 && !Ended(); }
    // Empty when the program started; otherwise the system's reason why not.
    std::string WhyNotStarted() const { return m_pid > 0 ? "" : std::strerror(m_startError); }
    // How it ended, for a test's message.
    std::string HowItEnded() const
    {
        if (Running()) {
            return "still runs";
        }
        if (!m_status) {
            return "ended";
        }
        return WIFSIGNALED(*m_status)
            ? "was killed by signal " + std::to_string(WTERMSIG(*m_status))
            : "exited with status " + std::to_string(WEXITSTATUS(*m_status));
    }

private:
    bool Ended() const
    {
        if (!m_ended) {
            int status = 0;
            const pid_t waited = waitpid(m_pid, &status, WNOHANG);
            m_ended = waited != 0;
            if (waited == m_pid) {
                m_status = status;
            }
        }
        return m_ended;
    }

    static std::vector<char*> Pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (std::string& text : texts) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t m_pid = -1;
    int m_startError = 0;
    mutable bool m_ended = false;
    mutable std::optional<int> m_status;
};

std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer {};
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            text += buffer.data();
        }
        pclose(pipe);
    }
    return text;
}

// Polls a condition, giving up after a generous number of tries; no timing is asserted.
template <typename Condition> bool Eventually(Condition condition, int attempts = 600)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Reads the display number that Xvfb writes once it accepts connections; -1 when it fails.
int ReadDisplayNumber(int fd)
{
    std::string text;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') {
        text += c;
    }
    return text.empty() ? -1 : std::stoi(text);
}

// An Xvfb server on a display that it picks itself, so that runs side by side never meet on one.
class XServer
{
public:
    XServer(const std::string& xvfb, const std::string& screen, const fs::path& folder)
    {
        std::array<int, 2> ready {};
        if (pipe(ready.data()) != 0) {
            return;
        }
        m_server = std::make_unique<Child>(
            std::vector<std::string> { xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                screen, "-nolisten", "tcp" },
            std::vector<std::string> {}, folder);
        close(ready[1]);
        const int number = ReadDisplayNumber(ready[0]);
        close(ready[0]);
        if (number >= 0) {
            m_display = ":" + std::to_string(number);
        }
    }

    // Empty when the server did not start.
    const std::string& Display() const { return m_display; }

    // The start of a command run against this display.
    std::string Prefix() const { return "DISPLAY=" + m_display + " "; }

    // A command run against this display, with its output.
    std::string Run(const std::string& command) const
    {
        return Output(Prefix() + command + " 2>/dev/null");
    }

    bool Shows(const std::string& title) const
    {
        return !Run("xdotool search --onlyvisible --name '^" + title + "$'").empty();
    }

    std::string HowItEnded() const { return m_server ? m_server->HowItEnded() : "never started"; }

private:
    std::unique_ptr<Child> m_server;
    std::string m_display;
};

bool Succeeds(const std::string& command) { return std::system(command.c_str()) == 0; }

constexpr auto kFrame = "MAPAS AUTOORGANIZADOS - Nalvor";

// Waits for the program's main window, and gives it the focus. When the window does not come,
// says why, without waiting on for a program that has ended: how it and the X server fared.
testing::AssertionResult MainWindowShows(const XServer& server, const Child& program)
{
    if (Eventually([&] { return server.Shows(kFrame) || !program.Running(); })
        && program.Running()) {
        server.Run(std::string("xdotool search --onlyvisible --name '^") + kFrame
            + "$' windowfocus --sync");
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
        << "no main window: the program " << program.HowItEnded() << "; the X server of "
        << server.Display() << " " << server.HowItEnded();
}

// The program's settings on the server's screen at this scale, with a home of its own: what it
// remembers (the curve's dock shown or not) neither comes from the caller's home nor goes to
// the runs beside it.
std::vector<std::string> ProgramSettings(
    const XServer& server, int scale, const nalvor::test::OwnHome& home)
{
    std::vector<std::string> settings { "DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb",
        "QT_SCALE_FACTOR=" + std::to_string(scale) };
    for (const auto& [name, value] : home.Settings()) {
        settings.push_back(name + "=" + value);
    }
    return settings;
}

std::string Installed(const std::string& program)
{
    const std::string path = Output("command -v " + program);
    return path.substr(0, path.find('\n'));
}

TEST(NalvorProgram, MainWindowAppearsWithItsCaptionOnARealXServer)
{
    const std::string xvfb = Installed("Xvfb");
    if (xvfb.empty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const fs::path folder = fs::path(NALVOR_BINARY_DIR) / "tests" / "app" / "e2e";
    fs::create_directories(folder / "dat");
    const XServer server(xvfb, "800x600x24", folder);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const std::string& display = server.Display();

    const nalvor::test::TestFolder homeFolder;
    const nalvor::test::OwnHome home(homeFolder.Path());
    Child program({ NALVOR_PROGRAM }, ProgramSettings(server, 1, home), folder);
    ASSERT_EQ(program.WhyNotStarted(), "") << NALVOR_PROGRAM << " could not start";
    const std::string listWindows = "xwininfo -root -tree -display " + display + " 2>/dev/null";
    EXPECT_TRUE(Eventually([&] {
        return Output(listWindows).find("\"MAPAS AUTOORGANIZADOS - Nalvor\"") != std::string::npos;
    })) << Output(listWindows);
    EXPECT_TRUE(program.Running());

    const fs::path shot = folder / "main_window.png";
    fs::remove(shot);
    const std::string grab = "DISPLAY=" + display + " " + NALVOR_SCREEN_GRAB + " " + shot.string();
    EXPECT_EQ(std::system(grab.c_str()), 0);
    EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0);
}

TEST(ChildEnvironment, SettingsReplaceTheInheritedVariablesOfTheirName)
{
    const std::vector<std::string> inherited { "QT_QPA_PLATFORM=offscreen", "HOME=/root",
        "DISPLAY=:7", "QT_QPA_PLATFORMTHEME=gtk3" };
    EXPECT_EQ(Environment(inherited, { "QT_QPA_PLATFORM=xcb", "DISPLAY=:3" }),
        (std::vector<std::string> {
            "HOME=/root", "QT_QPA_PLATFORMTHEME=gtk3", "QT_QPA_PLATFORM=xcb", "DISPLAY=:3" }));
}

// The rows of the screen's first columns that are white from top to bottom of the longest such
// run: the view, between the toolbar and the status bar, which the display leaves white there.
QRect ViewArea(const QImage& screen, int windowWidth)
{
    constexpr int kColumn = 1;
    int bestTop = 0;
    int bestLength = 0;
    for (int y = 0; y < screen.height();) {
        int length = 0;
        while (y + length < screen.height()
            && screen.pixel(kColumn, y + length) == qRgb(255, 255, 255)) {
            ++length;
        }
        if (length > bestLength) {
            bestTop = y;
            bestLength = length;
        }
        y += std::max(length, 1);
    }
    return { 0, bestTop, windowWidth, bestLength };
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size()) {
        return left.width() * left.height();
    }
    int differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            differing += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// The program on an Xvfb screen of the test's scale, in a folder whose dat holds colores.in.
class ProgramOnXvfb : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        const std::string xvfb = Installed("Xvfb");
        if (xvfb.empty() || Installed("xdotool").empty()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed to drive the program";
        }
        fs::create_directories(m_folder / "dat");
        fs::copy_file(fs::path(NALVOR_SOURCE_DIR) / "dat" / "colores.in", m_patterns);
        const int scale = GetParam();
        m_server = std::make_unique<XServer>(xvfb,
            std::to_string(1024 * scale) + "x" + std::to_string(768 * scale) + "x24", m_folder);
        ASSERT_FALSE(m_server->Display().empty()) << "Xvfb did not start";
        m_program = std::make_unique<Child>(std::vector<std::string> { NALVOR_PROGRAM },
            ProgramSettings(*m_server, scale, m_home), m_folder);
        ASSERT_EQ(m_program->WhyNotStarted(), "") << NALVOR_PROGRAM << " could not start";
        ASSERT_TRUE(MainWindowShows(*m_server, *m_program));
    }

    // Keys as a user types them, through xdotool.
    void Keys(const std::string& what) const { m_server->Run("xdotool " + what); }
    bool Shows(const std::string& title) const { return m_server->Shows(title); }

    // The window's view holds, pixel for pixel, what nalvor-cli renders of colores.in with the
    // weights at the view's size; the screen is looked at until it does, as the window paints
    // once a dialog has gone.
    void ExpectViewIsWhatNalvorCliRenders(const fs::path& weights) const
    {
        const fs::path shot = m_folder / "screen.png";
        const fs::path rendered = m_folder / "rendered.png";
        QRect view;
        int differing = -1;
        // Each look renders the display anew: a few dozen are seconds.
        constexpr int kLooks = 40;
        const auto viewIsTheRendering = [&] {
            fs::remove(shot);
            if (!Succeeds(m_server->Prefix() + NALVOR_SCREEN_GRAB + " " + shot.string())) {
                return false;
            }
            const QImage screen(QString::fromStdString(shot.string()));
            view = ViewArea(screen, 800 * GetParam());
            const std::string size =
                std::to_string(view.width()) + "x" + std::to_string(view.height());
            if (!Succeeds(std::string(NALVOR_CLI) + " render training " + m_patterns.string() + " "
                    + weights.string() + " --size " + size + " -o " + rendered.string())) {
                return false;
            }
            differing = DifferingPixels(
                screen.copy(view), QImage(QString::fromStdString(rendered.string())));
            return differing == 0;
        };
        EXPECT_TRUE(Eventually(viewIsTheRendering, kLooks))
            << differing << " pixels differ in the view at " << view.y() << ", " << view.width()
            << "x" << view.height();
        EXPECT_TRUE(m_program->Running());
    }

    const nalvor::test::TestFolder m_testFolder;
    const fs::path& m_folder = m_testFolder.Path();
    const fs::path m_patterns = m_folder / "dat" / "colores.in";
    const nalvor::test::OwnHome m_home { m_folder / "own" };
    std::unique_ptr<XServer> m_server;
    std::unique_ptr<Child> m_program;
};

// A user recalls all the patterns of a trained map with the keyboard alone; the window's view
// then holds, pixel for pixel, what nalvor-cli renders of the same files at the view's size.
TEST_P(ProgramOnXvfb, ViewAfterARecallIsWhatNalvorCliRendersOfTheSameFiles)
{
    const fs::path weights = m_folder / "dat" / "colores.w";
    ASSERT_TRUE(Succeeds(std::string(NALVOR_CLI) + " train " + m_patterns.string() + " --seed 7 -o "
        + weights.string() + " >/dev/null"));

    // SOFM, Recuerdo; each prompt is read and each file named as a user types it.
    Keys("key --delay 300 alt+s Return");
    ASSERT_TRUE(Eventually([&] { return Shows("NALVOR"); }));
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("Recuerdo: Selección de Patrones"); }));
    Keys("type --delay 20 colores.in");
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("NALVOR"); }));
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("Recuerdo: Selección de Pesos"); }));
    Keys("type --delay 20 colores.w");
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("SELECCION DE FORMATO"); }));
    // "Todos los patrones" is the format the dialog proposes.
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return !Shows("SELECCION DE FORMATO"); }));
    ExpectViewIsWhatNalvorCliRenders(weights);
}

// A user trains a map from random weights with the keyboard alone and saves it at the end; once
// the save dialog has gone, the view shows the trained map as nalvor-cli renders the saved file,
// without the counters or the title of a run.
TEST_P(ProgramOnXvfb, ViewOnceARunHasEndedIsWhatNalvorCliRendersOfTheSavedMap)
{
    // SOFM, Aprendizaje, Pesos aleatorios.
    Keys("key --delay 300 alt+s a p");
    ASSERT_TRUE(Eventually([&] { return Shows("NALVOR"); }));
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("Entrenamiento: Selección de Patrones"); }));
    Keys("type --delay 20 colores.in");
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("APRENDIZAJE CON PESOS ALEATORIOS"); }));
    // The dialog's defaults; the run ends with its message, then the save dialog.
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("NALVOR"); }));
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return Shows("Grabar pesos del entrenamiento"); }));
    Keys("type --delay 20 colores.w");
    Keys("key Return");
    ASSERT_TRUE(Eventually([&] { return !Shows("Grabar pesos del entrenamiento"); }));
    const fs::path weights = m_folder / "dat" / "colores.w";
    ASSERT_TRUE(Eventually([&] { return fs::exists(weights); }));
    ExpectViewIsWhatNalvorCliRenders(weights);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProgramOnXvfb, testing::Values(1, 2));

struct DockScreen
{
    int scale;
    int width; // of the screen, in device pixels
    int height;
    bool floats; // whether the view's least height leaves the curve no room in the window
};

class CurveDockOnXvfb : public testing::TestWithParam<DockScreen>
{
};

// Showing the learning curve leaves the view of the default window at least 384
// device-independent pixels tall, the window grown where the screen has room, or the curve
// floating where it has none; the separator can still be dragged.
TEST_P(CurveDockOnXvfb, ShowingTheCurveLeavesTheViewItsLeastHeight)
{
    const DockScreen param = GetParam();
    const std::string xvfb = Installed("Xvfb");
    const std::string xdotool = Installed("xdotool");
    if (xvfb.empty() || xdotool.empty()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed to drive the program";
    }
    const nalvor::test::TestFolder testFolder;
    const fs::path& folder = testFolder.Path();
    fs::create_directories(folder / "dat");
    const nalvor::test::OwnHome home(folder / "own");
    const XServer server(
        xvfb, std::to_string(param.width) + "x" + std::to_string(param.height) + "x24", folder);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    Child program({ NALVOR_PROGRAM }, ProgramSettings(server, param.scale, home), folder);
    ASSERT_EQ(program.WhyNotStarted(), "") << NALVOR_PROGRAM << " could not start";
    ASSERT_TRUE(MainWindowShows(server, program));

    const fs::path shot = folder / "screen.png";
    const auto viewHeight = [&] {
        fs::remove(shot);
        if (!Succeeds(server.Prefix() + NALVOR_SCREEN_GRAB + " " + shot.string())) {
            return QRect();
        }
        return ViewArea(QImage(QString::fromStdString(shot.string())), 1);
    };
    const QRect before = viewHeight();
    // Herramientas, Curva de aprendizaje; on a loaded machine a key may reach the menu before it
    // opens, so the keys are given again, the menu closed first, until the curve shows.
    constexpr int kTriesPerShow = 30;
    int tries = 0;
    const auto showCurveAgainNow = [&] {
        if (tries++ % kTriesPerShow == 0) {
            server.Run("xdotool key Escape Escape");
            server.Run("xdotool key alt+h sleep 1 key c");
        }
    };
    const int least = 384 * param.scale;
    if (param.floats) {
        EXPECT_TRUE(Eventually([&] {
            showCurveAgainNow();
            return server.Shows("Curva de aprendizaje");
        })) << "the curve floats where the screen has no room for it in the window";
        return;
    }
    QRect view;
    EXPECT_TRUE(Eventually([&] {
        view = viewHeight();
        if (view.height() < before.height()) {
            return view.height() >= least;
        }
        showCurveAgainNow();
        return false;
    })) << "the view is "
        << view.height() << " pixels tall, " << before.height() << " without the curve";
    EXPECT_FALSE(server.Shows("Curva de aprendizaje")) << "the curve stays docked";

    // The separator lies just below the view; dragging it up gives the curve more room.
    const int x = 200 * param.scale;
    const int separator = view.bottom() + 3 * param.scale;
    const int drag = 100 * param.scale;
    server.Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(separator)
        + " mousedown 1 sleep 0.3 mousemove " + std::to_string(x) + " "
        + std::to_string(separator - drag / 2) + " sleep 0.3 mousemove " + std::to_string(x) + " "
        + std::to_string(separator - drag) + " sleep 0.3 mouseup 1");
    QRect dragged;
    EXPECT_TRUE(Eventually([&] {
        dragged = viewHeight();
        return dragged.height() < view.height() - drag / 2;
    })) << "the view is "
        << dragged.height() << " pixels tall after the drag";
    EXPECT_TRUE(program.Running());
}

// The default window on a screen with room below it, and on a 1366 x 768 screen, at both
// scales; at scale 2 that screen is 384 device-independent pixels tall, less than the window.
INSTANTIATE_TEST_SUITE_P(Screens, CurveDockOnXvfb,
    testing::Values(DockScreen { 1, 1024, 768, false }, DockScreen { 1, 1366, 768, false },
        DockScreen { 2, 2048, 1536, false }, DockScreen { 2, 1366, 768, true }),
    [](const testing::TestParamInfo<DockScreen>& info) {
        return "Scale" + std::to_string(info.param.scale) + "_" + std::to_string(info.param.width)
            + "x" + std::to_string(info.param.height);
    });

} // namespace
