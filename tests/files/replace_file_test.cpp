// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_test_support.h"
#include "files/file_sink.h"
#include "files/replace_file.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

// Checks ReplaceFile by its effects: the tests save into the fixture's folder, then compare the
// return value, errno, the bytes of the target and the names in the folder. Sinks that wrap
// DiskFileSink break a save at a chosen point, after half the content or at the sync, where a
// half-written file or a forgotten temporary would show. Dying, giving up root, redirecting stdout
// and ignoring a signal happen in forked children, so the test process lives on to look at the
// files they leave. Children report through their exit codes, which each test gives its own
// meaning.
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
        // Half the content goes out before any fault, so there is a partial file to clean up: of
        // the 8 bytes of "a medias", the 4 of "a me" are written.
        const bool half = m_disk.Write(descriptor, bytes.substr(0, bytes.size() / 2));
        if (m_fault == Fault::KilledWhileWriting) {
            // _exit runs no destructors or exit handlers, so the process gets no chance to remove
            // its temporary. Code 0 proves that the write was reached, because a ReplaceFile that
            // returns makes the child exit with 1 or 2.
            _exit(0);
        }
        if (m_fault == Fault::ShortWrite) {
            // Set after the real write, which could change errno. The test expects this value
            // after ReplaceFile returns, so it must also survive the clean-up there.
            errno = ENOSPC;
            return false;
        }
        return half && m_disk.Write(descriptor, bytes.substr(bytes.size() / 2));
    }
    bool Sync(int descriptor) override
    {
        // By now the whole content has been written, so this fault tests that a failed sync alone
        // is enough to refuse the save.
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
        // The descriptor tells whether a file or a folder is being synced, while the target is
        // read by its path, so the entry shows which file holds the name at that moment. It is
        // noted before the real sync.
        syncs.push_back(
            std::string(S_ISDIR(status.st_mode) ? "folder:" : "file:") + ReadBytes(m_target));
        return m_disk.Sync(descriptor);
    }

    std::vector<std::string> syncs;

private:
    fs::path m_target;
    DiskFileSink m_disk;
};

// Differs from the codes 0, 1, 2 and 10 upwards that the bodies using it return for their own
// results, so the parent can tell a test that cannot run from one that fails.
constexpr int kCannotDropPrivileges = 3;

// Runs the body in a child process and gives its exit code.
int InChildProcess(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The child must not return from here: it would go on running the tests and the fixture's
        // clean-up as a second copy of the parent.
        _exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit code can equal, since those arrive as 0 to
    // 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

mode_t PermissionsOf(const fs::path& path)
{
    struct stat status
    {
    };
    ::stat(path.c_str(), &status);
    // Drops the file type and keeps the permission bits with setuid, setgid and sticky. A failed
    // stat leaves the zeroed struct, so the result is 0. Links are followed to their target.
    return status.st_mode & 07777;
}

class ReplaceFileTest : public FileTest
{
protected:
    // Saves through the real sink. On false the callers read errno at once, before another call
    // can change it.
    bool Save(std::string_view name, std::string_view content)
    {
        DiskFileSink disk;
        return ReplaceFile(PathOf(name), content, disk);
    }
};

TEST_F(ReplaceFileTest, AFaultLeavesTheOldFileAndNoTemporary)
{
    WriteFile("mapa.w", "anterior");
    // The second round starts from what the first left, so the old file has to come through both
    // faults.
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
    // Exactly two syncs in this order. A folder synced before the rename would give
    // "folder:anterior", and a file synced only after it "file:nuevo".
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
    // 124 entries: the target, one leftover for each of the three killed saves and the 120 files
    // written above. Killed saves that shared one temporary name would make it fewer.
    EXPECT_EQ(before.size(), 1 + 3 + 120);
    ASSERT_TRUE(Save("mapa.w", "nuevo"));
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "nuevo");
    // The same names as before mean that the save removed no leftover and added none of its own.
    EXPECT_EQ(FolderListing(), before);
}

TEST_F(ReplaceFileTest, KeepsWhatTheUserSetOnTheFile)
{
    // Fixes the mask so that a new file gets 0666 less 022, which is 0644, whatever mask the tests
    // were started with. The checks up to the restoring call are EXPECT, not ASSERT, so a failed
    // one does not leave this mask to later tests.
    const mode_t mask = ::umask(022);
    WriteFile("privado.w", "anterior");
    fs::permissions(PathOf("privado.w"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Save("privado.w", "nuevo"));
    // The mask alone would give 0644, so 0600 can only have been carried over from the old file.
    EXPECT_EQ(PermissionsOf(PathOf("privado.w")), 0600U);
    EXPECT_TRUE(Save("nuevo.w", "nuevo"));
    EXPECT_EQ(PermissionsOf(PathOf("nuevo.w")), 0644U) << "a new file as the user's mask says";
    ::umask(mask);

    fs::create_directory(PathOf("datos"));
    WriteFile("datos/real.w", "anterior");
    fs::create_symlink("datos/real.w", PathOf("enlace.w"));
    // A chain of two links: enlace_de_enlace.w leads to enlace.w and that to datos/real.w. The
    // targets are relative, so they count from the folder that holds the link.
    fs::create_symlink("enlace.w", PathOf("enlace_de_enlace.w"));
    // This link's target does not exist yet; the save has to create it inside datos and leave the
    // link alone.
    fs::create_symlink("datos/aun_no.w", PathOf("colgante.w"));
    EXPECT_TRUE(Save("enlace_de_enlace.w", "a través"));
    EXPECT_TRUE(Save("colgante.w", "creado"));
    EXPECT_TRUE(fs::is_symlink(PathOf("enlace.w")));
    EXPECT_TRUE(fs::is_symlink(PathOf("enlace_de_enlace.w")));
    EXPECT_TRUE(fs::is_symlink(PathOf("colgante.w")));
    EXPECT_EQ(ReadBytes(PathOf("datos/real.w")), "a través");
    EXPECT_EQ(ReadBytes(PathOf("datos/aun_no.w")), "creado");

    // A link to itself has no end to follow, so the save must fail with ELOOP rather than put a
    // file in the link's place.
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
        // Opens the folder to everyone before the change of user, while the process may still do
        // so. Otherwise EACCES could come from the folder, and the test would pass without the
        // file's own mode being looked at.
        fs::permissions(PathOf(""), fs::perms::all);
        // The group goes first: once setuid has given up root, setgid would no longer be allowed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return kCannotDropPrivileges;
        }
        // 0 is the expected refusal, 1 a save that went through and 2 a failure for another
        // reason.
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

TEST_F(ReplaceFileTest, NamesTheFolderWhenTheFolderRefusesTheNewFile)
{
    fs::create_directory(PathOf("cerrada"));
    WriteFile("cerrada/escribible.w", "anterior");
    // Mode 0666: everyone may write this file, so a refusal can only come from its folder.
    fs::permissions(PathOf("cerrada/escribible.w"),
        fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    // The link stands in a folder that accepts new files, but the folder to be named is the one
    // that holds the link's target.
    fs::create_symlink("cerrada/escribible.w", PathOf("enlace.w"));
    WriteFile("protegido.w", "anterior");
    fs::permissions(PathOf("protegido.w"),
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const struct
    {
        const char* name;
        fs::path folder; // that refused the file, or none when the file itself did
    } cases[] = {
        { "cerrada/escribible.w", PathOf("cerrada") },
        { "cerrada/nuevo.w", PathOf("cerrada") },
        { "enlace.w", PathOf("cerrada") },
        { "protegido.w", {} },
    };
    // The case that went wrong, counted from 1, as the child's exit code.
    const int wrong = InChildProcess([&] {
        fs::permissions(PathOf(""), fs::perms::all);
        // Mode 0555: the folder can be listed and entered, but no file can be created in it.
        fs::permissions(PathOf("cerrada"),
            fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write
                & ~fs::perms::others_write);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return kCannotDropPrivileges;
        }
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The last case expects no folder right after one that named cerrada, so a value kept
            // from an earlier save would show.
            if (Save(cases[i].name, "nuevo") || errno != EACCES
                || FolderThatRefused() != cases[i].folder) {
                // The four cases exit as 10 to 13, clear of 1 and of kCannotDropPrivileges.
                return static_cast<int>(i) + 10;
            }
        }
        return Save("libre.w", "nuevo") && FolderThatRefused().empty() ? 0 : 1;
    });
    if (wrong == kCannotDropPrivileges) {
        GTEST_SKIP() << "running as root, and the system lets this test become no other user";
    }
    EXPECT_EQ(wrong, 0) << "10 and above: the case of that index; 1: a save that succeeds";
    EXPECT_EQ(ReadBytes(PathOf("cerrada/escribible.w")), "anterior");
    // Gives back the write permission, without which an ordinary user could not delete what the
    // folder holds.
    fs::permissions(PathOf("cerrada"), fs::perms::all);
    // Only escribible.w is left: neither nuevo.w nor a temporary was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("cerrada")), {}), 1);
    EXPECT_EQ(FolderListing(),
        (std::vector<std::string> { "cerrada", "enlace.w", "libre.w", "protegido.w" }));
}

TEST_F(ReplaceFileTest, SavesUnderTheLongestNameAndRefusesAFolder)
{
    // 255 bytes is the usual limit for one name, so a temporary named by adding to the target's
    // name would be too long. The first save creates the file and the second replaces it.
    const std::string longest(255, 'n');
    ASSERT_TRUE(Save(longest, "nuevo"));
    EXPECT_EQ(ReadBytes(PathOf(longest)), "nuevo");
    ASSERT_TRUE(Save(longest, "otra vez"));
    EXPECT_EQ(ReadBytes(PathOf(longest)), "otra vez");

    fs::create_directory(PathOf("carpeta"));
    EXPECT_FALSE(Save("carpeta", "nuevo"));
    EXPECT_EQ(errno, EISDIR);
    // A missing parent folder is an error and is not created, as the listing below confirms.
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
    // A failed read gives -1, which as a size would be enormous; it becomes an empty string, and
    // the comparison below reports it.
    received.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    EXPECT_EQ(received, "por la tubería");
    EXPECT_TRUE(fs::is_fifo(PathOf("tuberia"))) << "the pipe must stay a pipe";
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "tuberia" });
}

TEST_F(ReplaceFileTest, TwoProcessesSavingOneNameLeaveOneWholeFileAfterEverySave)
{
    constexpr int kSaves = 300;
    // The contents differ in letter and in length, 65536 against 49152 bytes, so a mixture or a
    // tail left by the longer one equals neither.
    const std::string mine(64 * 1024, 'a');
    const std::string theirs(48 * 1024, 'b');
    // Forked directly because InChildProcess waits for its child, and here both processes must
    // save at the same time.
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
        // Either content is right, since the other process may have saved between this save and
        // the read. Mixtures are counted, not asserted, so that the loop ends and the child is
        // waited for.
        mixed += now == mine || now == theirs ? 0 : 1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the other failed";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
}

TEST_F(ReplaceFileTest, WritesANameOfItsOwnDescriptorWhereTheDescriptorStands)
{
    enum class Into
    {
        AppendedFile,
        Pipe,
        ReadOnlyFile,
    };
    struct Case
    {
        const char* name;
        Into into;
    };
    const Case cases[] = {
        { "/dev/stdout", Into::AppendedFile },
        { "/dev/fd/1", Into::AppendedFile },
        { "/proc/self/fd/1", Into::AppendedFile },
        { "/dev/stdout", Into::Pipe },
        { "/dev/fd/1", Into::Pipe },
        { "/proc/self/fd/1", Into::Pipe },
        { "/dev/stdout", Into::ReadOnlyFile },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.into)));
        // Written anew each round, because the rounds that append change it.
        WriteFile("registro.txt", "antes\n");
        std::array<int, 2> pipeEnds { -1, -1 };
        ASSERT_EQ(::pipe(pipeEnds.data()), 0);
        const int flags = c.into == Into::ReadOnlyFile ? O_RDONLY : O_WRONLY | O_APPEND;
        // The parent reads the pipe only after the child has ended, so the content must fit in the
        // pipe's buffer; these six bytes do.
        const int result = InChildProcess([&] {
            const int stream =
                c.into == Into::Pipe ? pipeEnds[1] : ::open(PathOf("registro.txt").c_str(), flags);
            // Puts the chosen file or pipe on descriptor 1, which is what all three names lead to
            // in this child.
            if (stream < 0 || ::dup2(stream, STDOUT_FILENO) < 0) {
                return 3;
            }
            // 1 stands for the expected refusal of a descriptor open only for reading, 2 for any
            // other failure; 3 above means the redirection itself failed.
            return Save(c.name, "nuevo\n") ? 0 : (errno == EBADF ? 1 : 2);
        });
        ::close(pipeEnds[1]);
        std::string piped(64, '\0');
        // The parent's write end is closed and the child is gone, so a pipe that got nothing ends
        // the read with 0 instead of blocking it.
        const ssize_t count = c.into == Into::Pipe ? ::read(pipeEnds[0], piped.data(), 64) : 0;
        ::close(pipeEnds[0]);
        piped.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        EXPECT_EQ(result, c.into == Into::ReadOnlyFile ? 1 : 0);
        EXPECT_EQ(piped, c.into == Into::Pipe ? "nuevo\n" : "");
        // "nuevo" after "antes" shows that the save went through the open descriptor; replacing or
        // truncating the file would have lost the first line.
        EXPECT_EQ(ReadBytes(PathOf("registro.txt")),
            c.into == Into::AppendedFile ? "antes\nnuevo\n" : "antes\n");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "registro.txt" });
    }
}

// A group other than the one a new file would get, that the tests may give a file: any group
// for root, one of the user's own supplementary groups otherwise.
std::optional<gid_t> AnotherGroup()
{
    if (::geteuid() == 0) {
        // Group 65534 unless root already runs with it, in which case 0 is the different one.
        return ::getegid() == 65534 ? 0 : 65534;
    }
    std::array<gid_t, 256> groups {};
    // On failure, such as more than 256 groups, count is -1, the loop does not run and the test
    // that asked is skipped.
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] != ::getegid()) {
            return groups[static_cast<std::size_t>(i)];
        }
    }
    return std::nullopt;
}

TEST_F(ReplaceFileTest, KeepsTheOwnerAndGroupWhereTheSystemAllows)
{
    const std::optional<gid_t> group = AnotherGroup();
    if (!group) {
        GTEST_SKIP() << "the user belongs to no group but the one a new file gets";
    }
    // Root may give the file to another user; anyone else keeps being its owner.
    const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
    WriteFile("compartido.w", "anterior");
    fs::permissions(PathOf("compartido.w"),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
            | fs::perms::group_write);
    // The group differs from the process's own, so a save that merely created a new file would
    // normally come out with the wrong one.
    ASSERT_EQ(::chown(PathOf("compartido.w").c_str(), owner, *group), 0);
    ASSERT_TRUE(Save("compartido.w", "nuevo"));
    struct stat status
    {
    };
    ASSERT_EQ(::stat(PathOf("compartido.w").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, *group);
    EXPECT_EQ(status.st_mode & 07777, 0660U);
    EXPECT_EQ(ReadBytes(PathOf("compartido.w")), "nuevo");
}

// Stops the process with a signal in the middle of writing the new file.
class SignalledSink final : public FileSink
{
public:
    explicit SignalledSink(int signalNumber)
        : m_signal(signalNumber)
    {
    }
    bool Write(int descriptor, std::string_view bytes) override
    {
        // The result is dropped because the test is about what follows the signal. Half the
        // content is in the new file when it arrives.
        static_cast<void>(m_disk.Write(descriptor, bytes.substr(0, bytes.size() / 2)));
        ::raise(m_signal);
        // Reached when the signal does not end the process, as with an ignored SIGHUP; the second
        // half then completes the file.
        return m_disk.Write(descriptor, bytes.substr(bytes.size() / 2));
    }
    bool Sync(int descriptor) override { return m_disk.Sync(descriptor); }

private:
    int m_signal;
    DiskFileSink m_disk;
};

TEST_F(ReplaceFileTest, ASignalThatEndsASaveRemovesItsTemporaryAndStillEndsTheProcess)
{
    WriteFile("mapa.w", "anterior");
    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP }) {
        SCOPED_TRACE(signalNumber);
        // Forked directly because InChildProcess turns every death by signal into -1, and here it
        // matters which signal it was.
        const pid_t child = ::fork();
        if (child == 0) {
            // As an interactive shell starts a program, whatever this test inherited.
            for (const int reset : { SIGINT, SIGTERM, SIGHUP }) {
                std::signal(reset, SIG_DFL);
            }
            SignalledSink signalled(signalNumber);
            _exit(ReplaceFile(PathOf("mapa.w"), "a medias", signalled) ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The process must die of the signal itself; a plain exit, even with a code such as 130
        // for SIGINT, fails here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "anterior");
        EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
    }
}

TEST_F(ReplaceFileTest, ASignalTheProcessIgnoresLeavesTheSaveToFinish)
{
    WriteFile("mapa.w", "anterior");
    EXPECT_EQ(InChildProcess([this] {
        // Set in the child before the save begins, so the save finds the signal ignored and the
        // test process keeps its own setting.
        std::signal(SIGHUP, SIG_IGN);
        SignalledSink signalled(SIGHUP);
        return ReplaceFile(PathOf("mapa.w"), "completo", signalled) ? 0 : 1;
    }),
        0);
    EXPECT_EQ(ReadBytes(PathOf("mapa.w")), "completo");
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "mapa.w" });
}

TEST(DiskFileSink, ReportsBytesThatDoNotReachTheDisk)
{
    // Writes to this device fail with ENOSPC, which gives a full disk without filling one.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    DiskFileSink disk;
    EXPECT_FALSE(disk.Write(full, "0.5000000\t"));
    EXPECT_EQ(errno, ENOSPC);
    // WriteAll returns the error number itself, where Write returns false and leaves it in errno.
    // One MiB checks long content as well as the short text above.
    EXPECT_EQ(WriteAll(full, std::string(1 << 20, 'x')), ENOSPC);
    ::close(full);
}

} // namespace
} // namespace nalvor
