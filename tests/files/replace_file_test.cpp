// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_test_support.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

enum class Fault
{
    ShortWrite,
    FileSync,
    KilledWhileWriting,
};

// Writes to the disk like the real sink but fails at one step, as a full disk, a failing
// device or a killed process would.
class FaultySink final : public FileSink
{
public:
    explicit FaultySink(Fault fault)
        : m_fault(fault)
    {
    }

    bool Write(int descriptor, std::string_view bytes) override
    {
        const bool half = m_disk.Write(descriptor, bytes.substr(0, bytes.size() / 2));
        if (m_fault == Fault::KilledWhileWriting) {
            _exit(0);
        }
        if (m_fault == Fault::ShortWrite) {
            errno = ENOSPC;
            return false;
        }
        return half && m_disk.Write(descriptor, bytes.substr(bytes.size() / 2));
    }
    bool Sync(int descriptor) override
    {
        if (m_fault == Fault::FileSync) {
            errno = EIO;
            return false;
        }
        return m_disk.Sync(descriptor);
    }

private:
    Fault m_fault;
    DiskFileSink m_disk;
};

// Notes what the target held at each sync, to show that the new file reaches the disk before
// it takes the target's place and the folder after.
class SyncRecordingSink final : public FileSink
{
public:
    explicit SyncRecordingSink(fs::path target)
        : m_target(std::move(target))
    {
    }

    bool Write(int descriptor, std::string_view bytes) override
    {
        return m_disk.Write(descriptor, bytes);
    }
    bool Sync(int descriptor) override
    {
        struct stat status
        {
        };
        ::fstat(descriptor, &status);
        syncs.push_back(
            std::string(S_ISDIR(status.st_mode) ? "folder:" : "file:") + ReadBytes(m_target));
        return m_disk.Sync(descriptor);
    }

    std::vector<std::string> syncs;

private:
    fs::path m_target;
    DiskFileSink m_disk;
};

constexpr int kCannotDropPrivileges = 3;

// Runs the body in a child process and gives its exit code.
int InChildProcess(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

mode_t PermissionsOf(const fs::path& path)
{
    struct stat status
    {
    };
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class ReplaceFileTest : public FileTest
{
protected:
    bool Save(std::string_view name, std::string_view content)
    {
        DiskFileSink disk;
        return ReplaceFile(PathOf(name), content, disk);
    }
};

TEST_F(ReplaceFileTest, AFaultLeavesTheOldFileAndNoTemporary)
{
    WriteFile("mapa.w", "anterior");
    for (const Fault fault : { Fault::ShortWrite, Fault::FileSync }) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultySink faulty(fault);
        EXPECT_FALSE(ReplaceFile(PathOf("mapa.w"), "contenido que no llega", faulty));
        EXPECT_EQ(errno, fault == Fault::ShortWrite ? ENOSPC : EIO);
        EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "anterior");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
    }
}

TEST_F(ReplaceFileTest, TheNewFileReachesTheDiskBeforeTheRenameAndTheFolderAfter)
{
    WriteFile("mapa.w", "anterior");
    SyncRecordingSink recording(PathOf("mapa.w"));
    ASSERT_TRUE(ReplaceFile(PathOf("mapa.w"), "nuevo", recording));
    EXPECT_EQ(recording.syncs, (std::vector<std::string> { "file:anterior", "folder:nuevo" }));
}

TEST_F(ReplaceFileTest, LeftoversOfKilledSavesNeitherBlockASaveNorAreTouched)
{
    WriteFile("mapa.w", "anterior");
    for (int kill = 0; kill < 3; ++kill) {
        EXPECT_EQ(InChildProcess([this] {
            FaultySink killed(Fault::KilledWhileWriting);
            return ReplaceFile(PathOf("mapa.w"), "a medias", killed) ? 1 : 2;
        }),
            0);
    }
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "anterior");
    // Leftovers of the temporary names used before, more than there ever were.
    for (int n = 0; n < 120; ++n) {
        WriteFile(".mapa.w.tmp" + std::to_string(n), "ajeno");
    }
    const std::vector<std::string> before = FolderListing();
    EXPECT_EQ(before.size(), 1 + 3 + 120);
    ASSERT_TRUE(Save("mapa.w", "nuevo"));
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "nuevo");
    EXPECT_EQ(FolderListing(), before);
}

TEST_F(ReplaceFileTest, KeepsWhatTheUserSetOnTheFile)
{
    const mode_t mask = ::umask(022);
    WriteFile("privado.w", "anterior");
    fs::permissions(PathOf("privado.w"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Save("privado.w", "nuevo"));
    EXPECT_EQ(PermissionsOf(PathOf("privado.w")), 0600U);
    EXPECT_TRUE(Save("nuevo.w", "nuevo"));
    EXPECT_EQ(PermissionsOf(PathOf("nuevo.w")), 0644U) << "a new file as the user's mask says";
    ::umask(mask);

    fs::create_directory(PathOf("datos"));
    WriteFile("datos/real.w", "anterior");
    fs::create_symlink("datos/real.w", PathOf("enlace.w"));
    fs::create_symlink("enlace.w", PathOf("enlace_de_enlace.w"));
    fs::create_symlink("datos/aun_no.w", PathOf("colgante.w"));
    EXPECT_TRUE(Save("enlace_de_enlace.w", "a través"));
    EXPECT_TRUE(Save("colgante.w", "creado"));
    EXPECT_TRUE(fs::is_symlink(PathOf("enlace.w")));
    EXPECT_TRUE(fs::is_symlink(PathOf("enlace_de_enlace.w")));
    EXPECT_TRUE(fs::is_symlink(PathOf("colgante.w")));
    EXPECT_EQ(ReadBytes(PathOf("datos/real.w")), "a través");
    EXPECT_EQ(ReadBytes(PathOf("datos/aun_no.w")), "creado");

    fs::create_symlink("bucle.w", PathOf("bucle.w"));
    EXPECT_FALSE(Save("bucle.w", "nunca"));
    EXPECT_EQ(errno, ELOOP);
}

TEST_F(ReplaceFileTest, RefusesAFileTheUserMayNotWrite)
{
    WriteFile("protegido.w", "anterior");
    fs::permissions(PathOf("protegido.w"),
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The owner of every file may write them all; an ordinary user may not.
    const int refused = InChildProcess([this] {
        fs::permissions(PathOf(""), fs::perms::all);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return kCannotDropPrivileges;
        }
        return Save("protegido.w", "nuevo") ? 1 : (errno == EACCES ? 0 : 2);
    });
    if (refused == kCannotDropPrivileges) {
        GTEST_SKIP() << "running as root, and the system lets this test become no other user";
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(ReadBytes(PathOf("protegido.w")), "anterior");
    EXPECT_EQ(PermissionsOf(PathOf("protegido.w")), 0444U);
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "protegido.w" });
}

TEST_F(ReplaceFileTest, SavesUnderTheLongestNameAndRefusesAFolder)
{
    const std::string longest(255, 'n');
    ASSERT_TRUE(Save(longest, "nuevo"));
    EXPECT_EQ(ReadBytes(PathOf(longest)), "nuevo");
    ASSERT_TRUE(Save(longest, "otra vez"));
    EXPECT_EQ(ReadBytes(PathOf(longest)), "otra vez");

    fs::create_directory(PathOf("carpeta"));
    EXPECT_FALSE(Save("carpeta", "nuevo"));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(Save("no/hay/carpeta.w", "nuevo"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(FolderListing(), (std::vector<std::string> { "carpeta", longest }));
}

TEST_F(ReplaceFileTest, WritesIntoAPipeInsteadOfReplacingIt)
{
    ASSERT_EQ(::mkfifo(PathOf("tuberia").c_str(), 0600), 0);
    // Open for reading first, without waiting, so that the save's open finds a reader and
    // nothing blocks whether the pipe is written or replaced.
    const int reader = ::open(PathOf("tuberia").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(Save("tuberia", "por la tubería"));
    std::string received(64, '\0');
    const ssize_t count = ::read(reader, received.data(), received.size());
    ::close(reader);
    received.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    EXPECT_EQ(received, "por la tubería");
    EXPECT_TRUE(fs::is_fifo(PathOf("tuberia"))) << "the pipe must stay a pipe";
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "tuberia" });
}

TEST_F(ReplaceFileTest, TwoProcessesSavingOneNameLeaveOneWholeFileAfterEverySave)
{
    constexpr int kSaves = 300;
    const std::string mine(64 * 1024, 'a');
    const std::string theirs(48 * 1024, 'b');
    const pid_t child = ::fork();
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            failed += Save("mapa.w", theirs) ? 0 : 1;
        }
        _exit(failed == 0 ? 0 : 1);
    }
    int mixed = 0;
    int failed = 0;
    for (int i = 0; i < kSaves; ++i) {
        failed += Save("mapa.w", mine) ? 0 : 1;
        const std::string now = ReadBytes(PathOf("mapa.w"));
        mixed += now == mine || now == theirs ? 0 : 1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the other failed";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
}

TEST(DiskFileSink, ReportsBytesThatDoNotReachTheDisk)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    DiskFileSink disk;
    EXPECT_FALSE(disk.Write(full, "0.5000000\t"));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(WriteAll(full, std::string(1 << 20, 'x')), ENOSPC);
    ::close(full);
}

} // namespace
} // namespace nalvor
