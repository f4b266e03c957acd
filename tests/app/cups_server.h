// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace nalvor::test {

// The CUPS server that this process and the programs it starts talk to. CUPS's client keeps the
// server it first read from the environment for the rest of the process, so it is told too.
inline void UseCupsServer(const std::string& server)
{
    qputenv("CUPS_SERVER", QByteArray::fromStdString(server));
    cupsSetServer(server.c_str());
}

inline void UseDefaultCupsServer()
{
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// A CUPS server of the test's own, in a folder of its own, with two queues that write each job
// into a file: "ancha" (US Letter, wide margins) and "estrecha" (A4, narrow margins). The
// server is started here and ended by its own id; the process's CUPS client talks only to it.
// Every wait is for an answer of the server, bounded only against a server that hangs.
class CupsServer
{
public:
    explicit CupsServer(const std::filesystem::path& folder)
        : m_folder(folder)
        , m_socketFolder(ShortFolder())
    {
        if (!std::filesystem::exists("/usr/sbin/cupsd")
            || !std::filesystem::exists("/usr/lib/cups/filter/pdftopdf")) {
            m_whyNot = "the CUPS server and its filters are not installed (Debian cups)";
            return;
        }
        if (geteuid() != 0) {
            m_whyNot = "a CUPS server of the test's own needs root";
            return;
        }
        if (m_socketFolder.empty()) {
            m_whyNot = "no folder for the CUPS server's socket";
            return;
        }
        for (const char* sub : { "etc", "spool", "tmp", "cache", "state", "log", "out" }) {
            std::filesystem::create_directories(folder / sub);
        }
        // The filters and the writing of the jobs run as CUPS's own user.
        for (const char* open : { "tmp", "out" }) {
            std::filesystem::permissions(folder / open, std::filesystem::perms::all);
        }
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        Write("etc/cupsd.conf",
            "Listen " + Socket().toStdString()
                + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                  "</Policy>\n");
        Write("etc/cups-files.conf",
            "ServerRoot " + Path("etc") + "\nRequestRoot " + Path("spool") + "\nTempDir "
                + Path("tmp") + "\nCacheDir " + Path("cache") + "\nStateDir " + Path("state")
                + "\nErrorLog " + Path("log/error_log") + "\nAccessLog " + Path("log/access_log")
                + "\nPageLog " + Path("log/page_log")
                + "\nFileDevice Yes\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
        m_server.setProgram(QStringLiteral("/usr/sbin/cupsd"));
        m_server.setArguments({ QStringLiteral("-f"), QStringLiteral("-c"),
            QString::fromStdString(Path("etc/cupsd.conf")), QStringLiteral("-s"),
            QString::fromStdString(Path("etc/cups-files.conf")) });
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        // No system bus: the server tells no desktop of its queues (colord, printer applets) and
        // never waits for a colour manager's answer.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
            QStringLiteral("unix:path=") + QString::fromStdString(Path("sin-bus")));
        m_server.setProcessEnvironment(environment);
        m_server.start();
        UseCupsServer(Socket().toStdString());
        // The socket's file is there a moment before the server answers on it.
        if (!m_server.waitForStarted(kDeadlineMs)
            || !QTest::qWaitFor(
                [this] {
                    return UnfinishedJobs().has_value() || m_server.state() == QProcess::NotRunning;
                },
                kDeadlineMs)
            || !UnfinishedJobs()) {
            m_whyNot = "the CUPS server did not start";
            return;
        }
        AddQueue("ancha", "Letter", 36);
        AddQueue("estrecha", "A4", 18);
    }

    ~CupsServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(kDeadlineMs)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
        UseDefaultCupsServer();
        std::error_code ignored;
        std::filesystem::remove_all(m_socketFolder, ignored);
    }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs; otherwise why it cannot.
    const std::string& WhyNot() const { return m_whyNot; }

    // The file into which a queue writes the job it prints, as a PDF of the sheet.
    std::filesystem::path Output(const std::string& queue) const
    {
        return m_folder / "out" / (queue + ".pdf");
    }

    // Whether the server has finished every job that it took, after which the queue's file holds
    // the whole of the last one: it is written while the job prints.
    bool FinishedTheJobs() const
    {
        return QTest::qWaitFor([this] { return UnfinishedJobs() == ""; }, kDeadlineMs);
    }

    // The server's page log: a line for every job printed, with the job's name.
    std::string PageLog() const
    {
        std::ifstream file(m_folder / "log" / "page_log");
        return { std::istreambuf_iterator<char>(file), {} };
    }

    // Runs one of CUPS's commands against this server; true when it succeeds.
    static bool Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        return process.waitForFinished(kDeadlineMs) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    // Long enough for a loaded machine; only a server that hangs reaches it.
    static constexpr int kDeadlineMs = 60000;

private:
    // Short, where the test's own folder could be too long for a socket's address.
    static std::filesystem::path ShortFolder()
    {
        std::string folder =
            (std::filesystem::temp_directory_path() / "nalvor-cups-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            return {};
        }
        // The filters run as CUPS's own user.
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        return folder;
    }

    QString Socket() const
    {
        return QString::fromStdString((m_socketFolder / "cups.sock").string());
    }
    std::string Path(const std::string& sub) const { return (m_folder / sub).string(); }

    void Write(const std::string& sub, const std::string& text) const
    {
        std::ofstream(m_folder / sub) << text;
    }

    // lpstat's list of the jobs not finished yet, empty when there is none; nothing when the
    // server does not answer.
    std::optional<std::string> UnfinishedJobs() const
    {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"),
            { QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o") });
        if (!lpstat.waitForFinished(kDeadlineMs) || lpstat.exitStatus() != QProcess::NormalExit
            || lpstat.exitCode() != 0) {
            return std::nullopt;
        }
        return lpstat.readAllStandardOutput().toStdString();
    }

    // A queue whose driver passes the page on as a PDF of the sheet, with its own default paper
    // and its own unprintable margin in points on every side.
    void AddQueue(const std::string& name, const std::string& paper, int margin)
    {
        const auto area = [margin](int width, int height) {
            return std::to_string(margin) + " " + std::to_string(margin) + " "
                + std::to_string(width - margin) + " " + std::to_string(height - margin);
        };
        const std::string ppd = Path(name + ".ppd");
        Write(name + ".ppd",
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"NALVOR.PPD\"\n"
            "*Manufacturer: \"Nalvor\"\n*Product: \"(Nalvor)\"\n*ModelName: \"Nalvor "
                + name + "\"\n*ShortNickName: \"Nalvor " + name + "\"\n*NickName: \"Nalvor " + name
                + "\"\n*PSVersion: \"(3010.000) 0\"\n*ColorDevice: True\n"
                  "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n"
                  "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: "
                + paper
                + "\n*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                  "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
                  "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: "
                + paper
                + "\n*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                  "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                  "*CloseUI: *PageRegion\n*DefaultImageableArea: "
                + paper + "\n*ImageableArea Letter/US Letter: \"" + area(612, 792)
                + "\"\n*ImageableArea A4/A4: \"" + area(595, 842)
                + "\"\n*DefaultPaperDimension: " + paper
                + "\n*PaperDimension Letter/US Letter: \"612 792\"\n"
                  "*PaperDimension A4/A4: \"595 842\"\n");
        const QString queue = QString::fromStdString(name);
        if (!Run(QStringLiteral("lpadmin"),
                { QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + QString::fromStdString(Output(name).string()),
                    QStringLiteral("-P"), QString::fromStdString(ppd) })) {
            m_whyNot = "the queue " + name + " could not be added";
        }
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_socketFolder;
    QProcess m_server;
    std::string m_whyNot;
};

} // namespace nalvor::test
