// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include "own_home.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <array>
#include <csignal>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nalvor::test {

namespace {

namespace fs = std::filesystem;

// Plain numbers, so that becoming this user needs no lookup in the user database, which would not
// be allowed between fork and exec.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// The exit code of a run that was to be unprivileged and could not drop root's privileges.
constexpr int kCannotDropPrivileges = 125;
// Well below the test's own timeout, so that a run that hangs fails with its own message.
constexpr int kRunTimeoutMs = 90000;

// Becomes the ordinary user, keeping none of root's groups; false if the system refuses. It
// runs between fork and exec, where only system calls are safe.
bool BecomeOrdinaryUser()
{
    // The order matters: once setuid() has given up root, the process may no longer change its
    // groups. The && stops at the first refusal, and callers then end the child.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0;
}

// What the child's exit code tells its parent. NoSuchUser also stands for a fork or a wait that
// failed, when nothing was learnt about the path.
enum class Access
{
    Allowed,
    Denied,
    NoSuchUser,
};

// Whether the ordinary user may search or run the path, as the system itself answers that
// user, closed folders above it and access lists included.
Access OrdinaryUserMayRun(const fs::path& path)
{
    // The question is asked in a child because giving up root cannot be undone, and the test
    // process still needs it. The child leaves by _exit() so that it neither flushes buffers nor
    // runs exit handlers copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        if (!BecomeOrdinaryUser()) {
            ::_exit(2);
        }
        ::_exit(::access(path.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    // A failed fork is tested first, as waitpid(-1) would wait for some other child. Exit code 2
    // means the child could not change user, 1 that the path is closed to it, 0 that it is open.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) == 2) {
        return Access::NoSuchUser;
    }
    return WEXITSTATUS(status) == 0 ? Access::Allowed : Access::Denied;
}

constexpr fs::perms kOpenFolder = fs::perms::owner_all | fs::perms::group_read
    | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

} // namespace

std::string CliProgramTest::PathOf(std::string_view name) const
{
    // An empty name gives the folder itself with a separator at its end; an absolute one would
    // replace the folder.
    return (m_folder / name).string();
}

std::string CliProgramTest::Sample(std::string_view name) const
{
    // Overwriting lets a test ask for the same sample again and get a fresh copy, and the file in
    // dat/ stays untouched.
    const std::string path = PathOf(name);
    std::filesystem::copy_file(std::filesystem::path(NALVOR_SOURCE_DIR) / "dat" / name, path,
        std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string CliProgramTest::WriteText(std::string_view name, std::string_view content) const
{
    const std::string path = PathOf(name);
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before the path is returned and a program can read it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string CliProgramTest::ReadText(const std::string& path)
{
    // A file that cannot be opened reads as an empty text, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string CliProgramTest::UnprivilegedRunsAreImpossible()
{
    // A user other than root is already bound by file permissions, so there is nothing to prepare
    // and Run() starts the built program as it is.
    if (::geteuid() != 0) {
        return {};
    }
    // The test's own folders, whatever the umask made of them.
    fs::permissions(m_folder, kOpenFolder);
    // A second folder, so that the user's home and the copied program do not appear among the
    // files that a test lists in its own.
    m_userFolder.emplace();
    const fs::path& user = m_userFolder->Path();
    fs::permissions(user, kOpenFolder);
    switch (OrdinaryUserMayRun(m_folder)) {
    case Access::NoSuchUser:
        return "running as root, and the system lets this test become no other user";
    case Access::Denied:
        return "user nobody cannot enter the test's folder " + m_folder.string()
            + ", under a folder closed to other users";
    case Access::Allowed:
        break;
    }
    const OwnHome home(user / "usuario");
    if (!home.HandTo(kNobody, kNoGroup)) {
        return "the ordinary user's home cannot be made theirs";
    }
    m_userSettings = home.Settings();
    // From here on the program's path is no longer empty, which is how Run() knows that an
    // unprivileged run was prepared.
    m_userProgram = NALVOR_CLI_PATH;
    if (OrdinaryUserMayRun(m_userProgram) != Access::Allowed) {
        // The program needs no file of the build beside it.
        const fs::path copy = user / "programa" / fs::path(m_userProgram).filename();
        fs::create_directory(copy.parent_path());
        fs::permissions(copy.parent_path(), kOpenFolder);
        fs::copy_file(m_userProgram, copy);
        fs::permissions(copy, kOpenFolder);
        if (OrdinaryUserMayRun(copy) != Access::Allowed) {
            return "user nobody can start neither " + m_userProgram + " nor its copy "
                + copy.string();
        }
        m_userProgram = copy.string();
    }
    return {};
}

CliRun CliProgramTest::Run(const std::vector<std::string>& words, const CliSetup& setup) const
{
    CliRun run;
    const bool asOrdinaryUser = setup.unprivileged && ::geteuid() == 0;
    // Without the preparation there is no program path that the ordinary user is known to be able
    // to start, so the test fails here with the cause and the exit code stays -1.
    if (asOrdinaryUser && m_userProgram.empty()) {
        ADD_FAILURE() << "an unprivileged run that UnprivilegedRunsAreImpossible() did not prepare";
        return run;
    }
    QStringList arguments;
    for (const std::string& word : words) {
        arguments << QString::fromStdString(word);
    }
    // Starts from the caller's environment, then applies the fixed changes, the test's variables
    // and the ordinary user's settings in that order. A later insert replaces an earlier one, so
    // the user's settings win.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The same locale whatever the caller's.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    for (const auto& [name, value] : setup.environment) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    if (asOrdinaryUser) {
        for (const auto& [name, value] : m_userSettings) {
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        }
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // Relative names among the words are resolved in the test's folder.
    process.setWorkingDirectory(QString::fromStdString(m_folder.string()));
    if (setup.output == CliSetup::Output::File) {
        process.setStandardOutputFile(QString::fromStdString(setup.outputFile));
    }
    if (setup.output == CliSetup::Output::AppendedFile) {
        process.setStandardOutputFile(QString::fromStdString(setup.outputFile), QIODevice::Append);
    }
    // Runs in the child after Qt has set up its channels, just before the program starts.
    process.setChildProcessModifier([&setup, asOrdinaryUser] {
        // An ignored signal stays ignored across exec, so a caller that ignores SIGPIPE would
        // otherwise hand that on to the program.
        std::signal(SIGPIPE, SIG_DFL);
        // Closing the read end leaves the pipe without a reader, so the program's first write to
        // standard output meets a broken pipe.
        if (setup.output == CliSetup::Output::ClosedPipe) {
            std::array<int, 2> ends {};
            if (::pipe(ends.data()) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
                ::close(ends[1]);
            }
        }
        if (setup.inputClosed) {
            ::close(STDIN_FILENO);
        }
        if (setup.output == CliSetup::Output::Closed) {
            ::close(STDOUT_FILENO);
        }
        if (setup.errorClosed) {
            ::close(STDERR_FILENO);
        }
        if (asOrdinaryUser && !BecomeOrdinaryUser()) {
            ::_exit(kCannotDropPrivileges);
        }
        // Zero is a real limit and a negative number means none. With SIGXFSZ ignored, a write
        // beyond the limit fails with an error the program can report instead of killing it.
        if (setup.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { static_cast<rlim_t>(setup.fileSizeLimit),
                static_cast<rlim_t>(setup.fileSizeLimit) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    const QString program =
        QString::fromStdString(asOrdinaryUser ? m_userProgram : std::string(NALVOR_CLI_PATH));
    process.start(program, arguments);
    if (!process.waitForStarted(kRunTimeoutMs)) {
        ADD_FAILURE() << program.toStdString()
                      << " could not start: " << process.errorString().toStdString();
        return run;
    }
    // Closing the channel after the input gives the program an end of file; with no input it meets
    // one at once. waitForFinished() passes the data on and collects the output meanwhile.
    process.write(setup.input.data(), static_cast<qint64>(setup.input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        // Waits again after the kill so that the process has ended before the QProcess object is
        // destroyed.
        process.waitForFinished();
        ADD_FAILURE() << "nalvor-cli did not finish within " << kRunTimeoutMs << " ms";
        return run;
    }
    // A program ended by a signal, SIGPIPE included, fails the test here and its exit code is not
    // passed on.
    if (process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "nalvor-cli did not run to its end: " << process.exitCode();
        return run;
    }
    run.exitCode = process.exitCode();
    // Empty when standard output went to a file; the test then reads that file itself.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string CliProgramTest::TrainedColours(std::string_view name)
{
    const std::string weights = PathOf(name);
    // The fixed seed keeps the map the same from run to run, and colores.in stays in the folder
    // for later commands.
    const CliRun run = Run({ "train", Sample("colores.in"), "--seed", "1234", "-o", weights });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return weights;
}

} // namespace nalvor::test
