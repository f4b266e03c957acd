// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_test_support.h"
#include "files/file_set.h"
#include "files/file_sink.h"
#include "files/temporary_cleanup.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nalvor {
namespace {

namespace fs = std::filesystem;

// Fails, or acts, at the n-th call of Write or Sync (counted together, from 1): a full disk, a
// failing device, a signal, or the test changing the folder between the writes and the burst.
class CountingSink final : public FileSink
{
public:
    CountingSink(int at, std::function<bool()> act)
        : m_at(at)
        , m_act(std::move(act))
    {
    }
    bool Write(int descriptor, std::string_view bytes) override
    {
        return Step() && m_disk.Write(descriptor, bytes);
    }
    bool Sync(int descriptor) override { return Step() && m_disk.Sync(descriptor); }

private:
    bool Step() { return ++m_calls != m_at || m_act(); }

    int m_at;
    int m_calls = 0;
    std::function<bool()> m_act;
    DiskFileSink m_disk;
};

class FileSetTest : public FileTest
{
protected:
    // The three files of an import: each of them exists, holding "old <name>".
    void WriteOldSet()
    {
        for (const char* name : kNames) {
            WriteFile(name, std::string("old ") + name);
        }
    }
    bool SaveSet(const std::string& tag, FileSink& sink)
    {
        std::array<std::string, 3> contents;
        FileSet set;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            contents[i] = tag + " " + kNames[i];
            set.Replace(PathOf(kNames[i]), contents[i]);
        }
        return set.Save(sink);
    }
    // What the three files hold, as one tag, or "mixed" when they do not agree.
    std::string SetHolds() const
    {
        std::string tag;
        for (const char* name : kNames) {
            const std::string bytes = ReadBytes(PathOf(name));
            const std::string suffix = std::string(" ") + name;
            if (bytes.size() <= suffix.size()
                || bytes.substr(bytes.size() - suffix.size()) != suffix) {
                return "mixed";
            }
            const std::string now = bytes.substr(0, bytes.size() - suffix.size());
            if (!tag.empty() && now != tag) {
                return "mixed";
            }
            tag = now;
        }
        return tag;
    }

    static constexpr std::array<const char*, 3> kNames { "flores.in", "flores_labels.txt",
        "flores_escala.csv" };
};

int ExitOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

TEST_F(FileSetTest, AFaultAtAnyStepBeforeTheBurstLeavesEveryFileAsItWas)
{
    // Three writes and three syncs come before the burst; a fault at each of them in turn.
    for (int at = 1; at <= 6; ++at) {
        SCOPED_TRACE(at);
        WriteOldSet();
        CountingSink faulty(at, [] {
            errno = ENOSPC;
            return false;
        });
        EXPECT_FALSE(SaveSet("new", faulty));
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(SetHolds(), "old");
        EXPECT_EQ(FolderListing().size(), 3U) << "a temporary or a backup was left";
    }
    // The same, when only the first file existed: the others must not appear.
    fs::remove(PathOf(kNames[1]));
    fs::remove(PathOf(kNames[2]));
    CountingSink faulty(5, [] {
        errno = EIO;
        return false;
    });
    EXPECT_FALSE(SaveSet("new", faulty));
    EXPECT_EQ(FolderListing(), std::vector<std::string> { kNames[0] });
    DiskFileSink disk;
    ASSERT_TRUE(SaveSet("new", disk));
    EXPECT_EQ(SetHolds(), "new");
    EXPECT_EQ(FolderListing().size(), 3U);
}

TEST_F(FileSetTest, ARenameRefusedInTheBurstPutsBackTheFilesRenamedBeforeIt)
{
    WriteOldSet();
    // After the last file is on the disk, the second name becomes a folder that no file may
    // replace: the first file, already renamed over, must get its old content back.
    CountingSink turning(6, [this] {
        fs::remove(PathOf(kNames[1]));
        fs::create_directory(PathOf(kNames[1]));
        WriteFile(std::string(kNames[1]) + "/dentro", "x");
        return true;
    });
    std::array<std::string, 3> contents { "new a", "new b", "new c" };
    FileSet set;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        set.Replace(PathOf(kNames[i]), contents[i]);
    }
    EXPECT_FALSE(set.Save(turning));
    EXPECT_EQ(set.FailedTarget(), PathOf(kNames[1]));
    EXPECT_EQ(ReadBytes(PathOf(kNames[0])), std::string("old ") + kNames[0]);
    EXPECT_EQ(ReadBytes(PathOf(kNames[2])), std::string("old ") + kNames[2]);
    EXPECT_EQ(FolderListing().size(), 3U) << "a temporary or a backup was left";
}

TEST_F(FileSetTest, ARemovalBelongsToTheSet)
{
    WriteFile("flores.in", "old");
    WriteFile("flores_labels.txt", "old names");
    const std::string content = "new";
    {
        FileSet set;
        set.Replace(PathOf("flores.in"), content);
        set.Remove(PathOf("flores_labels.txt"));
        CountingSink faulty(2, [] {
            errno = EIO;
            return false;
        });
        EXPECT_FALSE(set.Save(faulty));
        EXPECT_EQ(FolderListing(), (std::vector<std::string> { "flores.in", "flores_labels.txt" }));
        DiskFileSink disk;
        ASSERT_TRUE(set.Save(disk));
    }
    EXPECT_EQ(FolderListing(), std::vector<std::string> { "flores.in" });
    EXPECT_EQ(ReadBytes(PathOf("flores.in")), "new");
    // Removing what is not there is no failure.
    FileSet again;
    again.Remove(PathOf("flores_labels.txt"));
    DiskFileSink disk;
    EXPECT_TRUE(again.Save(disk));
}

TEST_F(FileSetTest, ASetOfMoreThanOneFileRefusesAPipeOrADescriptorAtOnce)
{
    ASSERT_EQ(::mkfifo(PathOf("tuberia").c_str(), 0600), 0);
    for (const fs::path& special :
        { PathOf("tuberia"), fs::path("/dev/stdout"), fs::path("/dev/null") }) {
        SCOPED_TRACE(special);
        WriteFile("flores.in", "old");
        FileSet set;
        set.Replace(PathOf("flores.in"), "new");
        // Opening the pipe would wait for a reader for ever; it must not be opened at all.
        set.Replace(special, "new");
        DiskFileSink disk;
        EXPECT_FALSE(set.Save(disk));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(set.FailedTarget(), special);
        EXPECT_EQ(ReadBytes(PathOf("flores.in")), "old");
        EXPECT_EQ(FolderListing(), (std::vector<std::string> { "flores.in", "tuberia" }));
    }
}

TEST_F(FileSetTest, ASignalDuringTheWritesLeavesTheOldSetAndEndsTheProcess)
{
    for (int at = 1; at <= 6; ++at) {
        SCOPED_TRACE(at);
        WriteOldSet();
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGTERM, SIG_DFL);
            CountingSink signalled(at, [] {
                ::raise(SIGTERM);
                return true;
            });
            _exit(SaveSet("new", signalled) ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(ExitOf(status), -SIGTERM);
        EXPECT_EQ(SetHolds(), "old");
        EXPECT_EQ(FolderListing().size(), 3U) << "a temporary or a backup was left";
    }
}

TEST_F(FileSetTest, HeldSignalsWaitForTheHoldToEndAndThenCleanAndEnd)
{
    WriteFile("flores.in", "old");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        const int folder = ::open(PathOf("").c_str(), O_RDONLY | O_DIRECTORY);
        WriteFile(".nalvor-pendiente.tmp", "a medias");
        const PendingTemporary pending(folder, ".nalvor-pendiente.tmp");
        {
            const HeldSignals held;
            // Another thread's signal is held by the handler, this thread's by its mask.
            std::thread([] { ::kill(::getpid(), SIGTERM); }).join();
            ::raise(SIGTERM);
            WriteFile("seguia.txt", "sí");
        }
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(ExitOf(status), -SIGTERM);
    EXPECT_EQ(FolderListing(), (std::vector<std::string> { "flores.in", "seguia.txt" }));
}

TEST_F(FileSetTest, TwoProcessesSavingTheSameSetNeverMixIt)
{
    constexpr int kSaves = 200;
    WriteOldSet();
    const pid_t child = ::fork();
    if (child == 0) {
        int failed = 0;
        DiskFileSink disk;
        for (int i = 0; i < kSaves; ++i) {
            failed += SaveSet("theirs", disk) ? 0 : 1;
        }
        _exit(failed == 0 ? 0 : 1);
    }
    int mixed = 0;
    int failed = 0;
    DiskFileSink disk;
    const int folder = ::open(PathOf("").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < kSaves; ++i) {
        failed += SaveSet("mine", disk) ? 0 : 1;
        // Read as a set too, between the other's bursts.
        ::flock(folder, LOCK_EX);
        const std::string holds = SetHolds();
        ::flock(folder, LOCK_UN);
        mixed += holds == "mine" || holds == "theirs" ? 0 : 1;
    }
    ::close(folder);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(ExitOf(status), 0) << "a save of the other failed";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(FolderListing().size(), 3U);
}

} // namespace
} // namespace nalvor
