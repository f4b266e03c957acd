#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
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

// A child process, ended by its own id when the test is done with it.
class Child
{
public:
    Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
        const fs::path& folder)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            env.emplace_back(*e);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        std::vector<char*> argv = Pointers(args);
        std::vector<char*> envp = Pointers(env);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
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

    bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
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
template <typename Condition> bool Eventually(Condition condition)
{
    for (int attempt = 0; attempt < 600; ++attempt) {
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

TEST(NalvorProgram, MainWindowAppearsWithItsCaptionOnARealXServer)
{
    const std::string xvfb = Output("command -v Xvfb");
    if (xvfb.empty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const fs::path folder = fs::path(NALVOR_BINARY_DIR) / "tests" / "app" / "e2e";
    fs::create_directories(folder / "dat");

    // Xvfb picks a free display itself, so that runs side by side never meet on one.
    std::array<int, 2> ready {};
    ASSERT_EQ(pipe(ready.data()), 0);
    Child server({ xvfb.substr(0, xvfb.find('\n')), "-displayfd", std::to_string(ready[1]),
                     "-screen", "0", "800x600x24", "-nolisten", "tcp" },
        {}, folder);
    close(ready[1]);
    const int number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    ASSERT_GE(number, 0) << "Xvfb did not start";
    const std::string display = ":" + std::to_string(number);

    const std::vector<std::string> env { "DISPLAY=" + display, "QT_QPA_PLATFORM=xcb" };
    Child program({ NALVOR_PROGRAM }, env, folder);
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

} // namespace
