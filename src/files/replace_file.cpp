// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include "files/file_sink.h"
#include "files/system_reason.h"
#include "files/temporary_cleanup.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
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

} // namespace

const std::filesystem::path& FolderThatRefused() { return tRefusingFolder; }

std::string WithLastSaveReason(std::string_view message)
{
    const int errorNumber = errno;
    return WithSaveReason(message, errorNumber, tRefusingFolder);
}

bool ReplaceFile(const std::filesystem::path& target, std::string_view content, FileSink& sink)
{
    errno = 0;
    tRefusingFolder.clear();
    if (!target.has_filename()) {
        errno = EISDIR;
        return false;
    }
    const std::optional<Destination> destination = FollowLinks(target);
    if (destination && (destination->descriptor >= 0 || IsSpecialFile(destination->file))) {
        const bool written = destination->descriptor >= 0
            ? WriteToDescriptor(destination->descriptor, content, sink)
            : WriteInPlace(destination->file, content, sink);
        if (written) {
            errno = 0;
        }
        return written;
    }
    std::optional<KeptAttributes> kept;
    if (!destination || !AttributesToKeep(destination->file, kept)) {
        return false;
    }
    const std::filesystem::path& file = destination->file;
    const std::filesystem::path parent = file.parent_path();
    const Descriptor folder(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!FolderStep(folder.Valid(), parent)) {
        return false;
    }
    std::string temporary;
    Descriptor created(CreateTemporary(folder.Get(), temporary));
    if (!FolderStep(created.Valid(), parent)) {
        return false;
    }
    const PendingTemporary pending(folder.Get(), temporary);
    if (!WriteTemporary(content, kept, sink, created)
        || !FolderStep(
            ::renameat(folder.Get(), temporary.c_str(), folder.Get(), file.filename().c_str()) == 0,
            parent)) {
        const int reason = errno;
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        errno = reason;
        return false;
    }
    // The new file is in place either way; some file systems cannot sync a folder.
    static_cast<void>(sink.Sync(folder.Get()));
    errno = 0;
    return true;
}

} // namespace nalvor
