// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <array>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace nalvor::test {

namespace {

constexpr uid_t kNobody = 65534;
// Well below the test's own timeout, so that a run that hangs fails with its own message.
constexpr int kRunTimeoutMs = 90000;

} // namespace

std::string CliProgramTest::PathOf(std::string_view name) const
{
    return (m_folder / name).string();
}

std::string CliProgramTest::Sample(std::string_view name) const
{
    const std::string path = PathOf(name);
    std::filesystem::copy_file(std::filesystem::path(NALVOR_SOURCE_DIR) / "dat" / name, path,
        std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string CliProgramTest::WriteText(std::string_view name, std::string_view content) const
{
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string CliProgramTest::ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

CliRun CliProgramTest::Run(const std::vector<std::string>& words, const CliSetup& setup) const
{
    QStringList arguments;
    for (const std::string& word : words) {
        arguments << QString::fromStdString(word);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The same locale whatever the caller's.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(m_folder.string()));
    if (setup.output == CliSetup::Output::File) {
        process.setStandardOutputFile(QString::fromStdString(setup.outputFile));
    }
    if (setup.output == CliSetup::Output::AppendedFile) {
        process.setStandardOutputFile(QString::fromStdString(setup.outputFile), QIODevice::Append);
    }
    // Runs in the child after Qt has set up its channels, just before the program starts.
    process.setChildProcessModifier([&setup] {
        std::signal(SIGPIPE, SIG_DFL);
        if (setup.output == CliSetup::Output::ClosedPipe) {
            std::array<int, 2> ends {};
            if (::pipe(ends.data()) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
                ::close(ends[1]);
            }
        }
        if (setup.unprivileged && ::geteuid() == 0
            && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(kCannotDropPrivileges);
        }
        if (setup.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit { static_cast<rlim_t>(setup.fileSizeLimit),
                static_cast<rlim_t>(setup.fileSizeLimit) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    process.start(QStringLiteral(NALVOR_CLI_PATH), arguments);
    process.write(setup.input.data(), static_cast<qint64>(setup.input.size()));
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "nalvor-cli did not finish within " << kRunTimeoutMs << " ms";
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "nalvor-cli did not run to its end: " << process.exitCode();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string CliProgramTest::TrainedColours(std::string_view name)
{
    const std::string weights = PathOf(name);
    const CliRun run = Run({ "train", Sample("colores.in"), "--seed", "1234", "-o", weights });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return weights;
}

} // namespace nalvor::test
