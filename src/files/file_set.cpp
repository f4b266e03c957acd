// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_set.h"

#include "files/file_sink.h"
#include "files/system_reason.h"
#include "files/temporary_cleanup.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace nalvor {

namespace {

// The system's own limit on links followed in one path.
constexpr int kMaxLinksFollowed = 40;
constexpr int kTemporaryNameAttempts = 16;
constexpr int kTemporaryNameLetters = 10;
constexpr mode_t kPermissionBits = 07777;

// Closed on every return path.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int Get() const { return m_descriptor; }
    [[nodiscard]] bool Valid() const { return m_descriptor >= 0; }
    // Some file systems report a failed write only when the file is closed.
    [[nodiscard]] bool Close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int m_descriptor;
};

// The descriptor of this process that path names, as /dev/stdout, /dev/fd/1 or
// /proc/self/fd/1 do; -1 for any other path.
int OwnDescriptorNamed(const std::filesystem::path& path)
{
    const std::string number = path.filename().string();
    constexpr std::size_t kMostDigits = 9;
    if (number.empty() || number.size() > kMostDigits
        || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })
        || !path.has_parent_path()) {
        return -1;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), error);
    if (error) {
        return -1;
    }
    for (const char* own : { "/proc/self/fd", "/proc/thread-self/fd" }) {
        std::error_code ownError;
        if (folder == std::filesystem::canonical(own, ownError) && !ownError) {
            return std::stoi(number);
        }
    }
    return -1;
}

struct Destination
{
    std::filesystem::path file;
    int descriptor = -1; // of this process, when the path names one
};

// The file that path names once its symbolic links are followed, or the descriptor of this
// process that one of those links names: the link of such a descriptor reads as the file that
// the descriptor had open, or as no file at all for a pipe.
std::optional<Destination> FollowLinks(std::filesystem::path path)
{
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        if (const int descriptor = OwnDescriptorNamed(path); descriptor >= 0) {
            return Destination { path, descriptor };
        }
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return Destination { path };
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Written where the descriptor stands, as the shell opened it (appending, say), never replaced:
// a replaced file would lose what the shell had written to it before.
bool WriteToDescriptor(int descriptor, std::string_view content, FileSink& sink)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return false;
    }
    return sink.Write(descriptor, content);
}

// What the new file keeps of the file it replaces.
struct KeptAttributes
{
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// The attributes of the file to replace, or none for a new file, which keeps the defaults.
// False, with errno, when the file may not be replaced.
bool AttributesToKeep(const std::filesystem::path& file, std::optional<KeptAttributes>& kept)
{
    struct stat status
    {
    };
    if (::stat(file.c_str(), &status) != 0) {
        return errno == ENOENT;
    }
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // Refused just as opening it for writing would be.
    if (::access(file.c_str(), W_OK) != 0) {
        return false;
    }
    kept = KeptAttributes { status.st_mode & kPermissionBits, status.st_uid, status.st_gid };
    return true;
}

// The owner and group where the system allows: only root may give a file away, and a user may
// give it only a group the user belongs to. Set before the permissions, which a change of owner
// may clear.
void KeepOwnerAndGroup(int descriptor, const KeptAttributes& kept)
{
    if (::fchown(descriptor, kept.owner, kept.group) == 0) {
        return;
    }
    // Where this is refused as well, the file keeps the group of the user who saves it.
    [[maybe_unused]] const int groupKept = ::fchown(descriptor, static_cast<uid_t>(-1), kept.group);
}

// Devices and pipes are written in place: a rename over them would put a regular file where
// the device node or the pipe was.
bool IsSpecialFile(const std::filesystem::path& file)
{
    struct stat status
    {
    };
    return ::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
        && !S_ISDIR(status.st_mode);
}

bool WriteInPlace(const std::filesystem::path& file, std::string_view content, FileSink& sink)
{
    Descriptor target(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    return target.Valid() && sink.Write(target.Get(), content) && target.Close();
}

std::string RandomTemporaryName()
{
    constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name = ".nalvor-";
    for (int i = 0; i < kTemporaryNameLetters; ++i) {
        name += kLetters[pick(random)];
    }
    return name + ".tmp";
}

// A new file of a name no other file has, readable and writable as the user's mask allows.
int CreateTemporary(int folder, std::string& name)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = RandomTemporaryName();
        const int descriptor =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

bool WriteTemporary(std::string_view content, const std::optional<KeptAttributes>& kept,
    FileSink& sink, Descriptor& file)
{
    if (kept) {
        KeepOwnerAndGroup(file.Get(), *kept);
        if (::fchmod(file.Get(), kept->permissions) != 0) {
            return false;
        }
    }
    return sink.Write(file.Get(), content) && sink.Sync(file.Get()) && file.Close();
}

thread_local std::filesystem::path tRefusingFolder;

// False, after noting the folder when the failure was its refusal to take or rename a file.
bool FolderStep(bool done, const std::filesystem::path& folder)
{
    if (!done && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int reason = errno;
        std::error_code error;
        tRefusingFolder = folder.empty() ? std::filesystem::current_path(error) : folder;
        if (error) {
            tRefusingFolder = ".";
        }
        errno = reason;
    }
    return done;
}

// A folder that the set saves into, opened once however many of its files the set holds: a
// second lock through another descriptor of the same folder would wait for the first for ever.
struct Folder
{
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<Descriptor> descriptor;
};

// A file of the set once its new content is on the disk, or a removal once it is checked.
struct Prepared
{
    std::size_t entry = 0; // of the set, in the order given
    std::size_t folder = 0;
    std::string name; // in its folder
    bool remove = false;
    std::string temporary; // the new content; empty for a removal
    std::string backup; // a hard link of the file as it was; empty when it was not there
    std::unique_ptr<PendingTemporary> pendingTemporary;
    std::unique_ptr<PendingTemporary> pendingBackup;
};

// Unlinked, keeping the errno of the failure that called for it.
void RemoveQuietly(int folder, const std::string& name)
{
    if (name.empty()) {
        return;
    }
    const int reason = errno;
    ::unlinkat(folder, name.c_str(), 0);
    errno = reason;
}

class SetSaver
{
public:
    explicit SetSaver(FileSink& sink)
        : m_sink(sink)
    {
    }
    SetSaver(const SetSaver&) = delete;
    SetSaver& operator=(const SetSaver&) = delete;
    ~SetSaver()
    {
        for (const Prepared& file : m_files) {
            RemoveQuietly(FolderOf(file), file.temporary);
            RemoveQuietly(FolderOf(file), file.backup);
        }
    }

    bool PrepareReplacement(
        std::size_t entry, const std::filesystem::path& file, std::string_view content)
    {
        std::optional<KeptAttributes> kept;
        if (!AttributesToKeep(file, kept)) {
            return false;
        }
        Prepared* prepared = Add(entry, file);
        if (prepared == nullptr) {
            return false;
        }
        Descriptor created(CreateTemporary(FolderOf(*prepared), prepared->temporary));
        if (!FolderStep(created.Valid(), m_folders[prepared->folder].path)) {
            prepared->temporary.clear();
            return false;
        }
        prepared->pendingTemporary =
            std::make_unique<PendingTemporary>(FolderOf(*prepared), prepared->temporary);
        return WriteTemporary(content, kept, m_sink, created) && (!kept || LinkBackup(*prepared));
    }

    bool PrepareRemoval(std::size_t entry, const std::filesystem::path& file)
    {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
        if (!std::filesystem::exists(status)) {
            return true;
        }
        if (std::filesystem::is_directory(status)) {
            errno = EISDIR;
            return false;
        }
        Prepared* prepared = Add(entry, file);
        if (prepared == nullptr) {
            return false;
        }
        prepared->remove = true;
        return LinkBackup(*prepared);
    }

    // The burst: every rename and removal, or, when one is refused, none; the entry refused.
    std::optional<std::size_t> Commit()
    {
        const std::vector<Descriptor*> locked = LockFolders();
        std::optional<std::size_t> refused;
        {
            const HeldSignals held;
            std::size_t done = 0;
            for (; done < m_files.size() && Apply(m_files[done]); ++done) { }
            if (done < m_files.size()) {
                refused = m_files[done].entry;
                const int reason = errno;
                while (done > 0) {
                    PutBack(m_files[--done]);
                }
                errno = reason;
            } else {
                for (Prepared& file : m_files) {
                    RemoveQuietly(FolderOf(file), file.backup);
                    file.backup.clear();
                }
            }
            // Freed before the signals come: the names they would clean are gone or in place.
            for (Prepared& file : m_files) {
                file.pendingTemporary.reset();
                file.pendingBackup.reset();
            }
        }
        if (!refused) {
            // The new names are in place either way; some file systems cannot sync a folder.
            for (const Folder& folder : m_folders) {
                static_cast<void>(m_sink.Sync(folder.descriptor->Get()));
            }
        }
        for (Descriptor* folder : locked) {
            ::flock(folder->Get(), LOCK_UN);
        }
        return refused;
    }

private:
    [[nodiscard]] int FolderOf(const Prepared& file) const
    {
        return m_folders[file.folder].descriptor->Get();
    }

    // Null when the file's folder cannot be opened.
    Prepared* Add(std::size_t entry, const std::filesystem::path& file)
    {
        std::size_t folder = 0;
        if (!OpenFolder(file.parent_path(), folder)) {
            return nullptr;
        }
        Prepared& prepared = m_files.emplace_back();
        prepared.entry = entry;
        prepared.folder = folder;
        prepared.name = file.filename().string();
        return &prepared;
    }

    bool OpenFolder(const std::filesystem::path& path, std::size_t& index)
    {
        auto descriptor = std::make_unique<Descriptor>(
            ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat status
        {
        };
        if (!FolderStep(descriptor->Valid(), path) || ::fstat(descriptor->Get(), &status) != 0) {
            return false;
        }
        for (index = 0; index < m_folders.size(); ++index) {
            if (m_folders[index].device == status.st_dev
                && m_folders[index].inode == status.st_ino) {
                return true;
            }
        }
        m_folders.push_back({ path, status.st_dev, status.st_ino, std::move(descriptor) });
        return true;
    }

    // The file as it is now under a second name, so that the burst can put it back by a rename;
    // where the file system has no hard links, it cannot, and the burst goes on without.
    bool LinkBackup(Prepared& file)
    {
        const int folder = FolderOf(file);
        std::string backup;
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            backup = RandomTemporaryName();
            if (::linkat(folder, file.name.c_str(), folder, backup.c_str(), 0) == 0) {
                file.backup = backup;
                file.pendingBackup = std::make_unique<PendingTemporary>(folder, backup);
                return true;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        // A removal that cannot be put back must not start, unless the file has gone already; a
        // replacement may go without.
        return !file.remove || errno == ENOENT;
    }

    // In the order of the folders' device and inode, so that two sets that share folders wait
    // for each other instead of each holding the lock that the other needs.
    std::vector<Descriptor*> LockFolders()
    {
        std::vector<Folder*> order;
        order.reserve(m_folders.size());
        for (Folder& folder : m_folders) {
            order.push_back(&folder);
        }
        std::sort(order.begin(), order.end(), [](const Folder* a, const Folder* b) {
            return a->device != b->device ? a->device < b->device : a->inode < b->inode;
        });
        std::vector<Descriptor*> locked;
        for (Folder* folder : order) {
            int result = 0;
            do {
                result = ::flock(folder->descriptor->Get(), LOCK_EX);
            } while (result != 0 && errno == EINTR);
            // A file system without locks still takes the files, unguarded.
            if (result == 0) {
                locked.push_back(folder->descriptor.get());
            }
        }
        return locked;
    }

    bool Apply(Prepared& file)
    {
        const int folder = FolderOf(file);
        if (file.remove) {
            return ::unlinkat(folder, file.name.c_str(), 0) == 0 || errno == ENOENT;
        }
        if (!FolderStep(::renameat(folder, file.temporary.c_str(), folder, file.name.c_str()) == 0,
                m_folders[file.folder].path)) {
            return false;
        }
        file.temporary.clear();
        return true;
    }

    void PutBack(Prepared& file)
    {
        const int folder = FolderOf(file);
        if (!file.backup.empty()) {
            if (::renameat(folder, file.backup.c_str(), folder, file.name.c_str()) == 0) {
                file.backup.clear();
            }
        } else if (!file.remove) {
            ::unlinkat(folder, file.name.c_str(), 0);
        }
    }

    FileSink& m_sink;
    std::vector<Folder> m_folders;
    std::vector<Prepared> m_files;
};

} // namespace

bool WrittenInPlace(const std::filesystem::path& target)
{
    const std::optional<Destination> destination = FollowLinks(target);
    return destination && (destination->descriptor >= 0 || IsSpecialFile(destination->file));
}

const std::filesystem::path& FolderThatRefused() { return tRefusingFolder; }

std::string WithLastSaveReason(std::string_view message)
{
    const int errorNumber = errno;
    return WithSaveReason(message, errorNumber, tRefusingFolder);
}

void FileSet::Replace(std::filesystem::path target, std::string_view content)
{
    m_entries.push_back({ std::move(target), content, false });
}

void FileSet::Remove(std::filesystem::path target)
{
    m_entries.push_back({ std::move(target), {}, true });
}

bool FileSet::Save(FileSink& sink)
{
    errno = 0;
    tRefusingFolder.clear();
    m_failed.clear();
    SetSaver saver(sink);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const Entry& entry = m_entries[index];
        m_failed = entry.target;
        if (entry.remove) {
            if (!saver.PrepareRemoval(index, entry.target)) {
                return false;
            }
            continue;
        }
        if (!entry.target.has_filename()) {
            errno = EISDIR;
            return false;
        }
        const std::optional<Destination> destination = FollowLinks(entry.target);
        if (!destination) {
            return false;
        }
        if (destination->descriptor >= 0 || IsSpecialFile(destination->file)) {
            if (m_entries.size() != 1) {
                errno = EINVAL;
                return false;
            }
            if (!(destination->descriptor >= 0
                        ? WriteToDescriptor(destination->descriptor, entry.content, sink)
                        : WriteInPlace(destination->file, entry.content, sink))) {
                return false;
            }
            m_failed.clear();
            errno = 0;
            return true;
        }
        if (!saver.PrepareReplacement(index, destination->file, entry.content)) {
            return false;
        }
    }
    m_failed.clear();
    if (const std::optional<std::size_t> refused = saver.Commit()) {
        m_failed = m_entries[*refused].target;
        return false;
    }
    errno = 0;
    return true;
}

} // namespace nalvor
