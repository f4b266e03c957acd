// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include "files/file_sink.h"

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

// The file that path names once its symbolic links are followed.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path)
{
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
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

// The permissions to give the new file: those of the file it replaces, or none to keep the
// default of a new file. False, with errno, when the file may not be replaced.
bool PermissionsToKeep(const std::filesystem::path& file, std::optional<mode_t>& permissions)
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
    permissions = status.st_mode & kPermissionBits;
    return true;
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

bool WriteAndRename(int folder, const std::string& temporary, const std::string& target,
    std::string_view content, std::optional<mode_t> permissions, FileSink& sink, Descriptor& file)
{
    if (permissions && ::fchmod(file.Get(), *permissions) != 0) {
        return false;
    }
    if (!sink.Write(file.Get(), content) || !sink.Sync(file.Get()) || !file.Close()) {
        return false;
    }
    return ::renameat(folder, temporary.c_str(), folder, target.c_str()) == 0;
}

} // namespace

bool ReplaceFile(const std::filesystem::path& target, std::string_view content, FileSink& sink)
{
    errno = 0;
    if (!target.has_filename()) {
        errno = EISDIR;
        return false;
    }
    const std::optional<std::filesystem::path> file = FollowLinks(target);
    if (file && IsSpecialFile(*file)) {
        const bool written = WriteInPlace(*file, content, sink);
        if (written) {
            errno = 0;
        }
        return written;
    }
    std::optional<mode_t> permissions;
    if (!file || !PermissionsToKeep(*file, permissions)) {
        return false;
    }
    const std::filesystem::path parent = file->parent_path();
    const Descriptor folder(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        return false;
    }
    std::string temporary;
    Descriptor created(CreateTemporary(folder.Get(), temporary));
    if (!created.Valid()) {
        return false;
    }
    if (!WriteAndRename(
            folder.Get(), temporary, file->filename(), content, permissions, sink, created)) {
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
