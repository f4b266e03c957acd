// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

class FileSink;

// The files that one order saves, saved as one: all of them new, or all of them as they were.
// Every new file is written under a short random name beside its target and put on the disk
// first; only then are they renamed over their targets in one short burst, with SIGINT, SIGTERM
// and SIGHUP held until it is over, under an advisory lock on each folder (flock, which the
// kernel releases when a process dies) so that two processes saving the same names never mix
// their sets: the second waits for the first's burst. A failure before the burst removes the new
// files and touches no target; a rename refused inside it puts back the files already renamed
// over, from hard links made before the burst, so that nothing is ever restored by copying.
// Each target is saved as ReplaceFile says of one file. A set of one file may also name a device,
// a pipe or one of the process's own descriptors, which is written in place; a set of more files
// refuses such a name (EINVAL), since what it wrote there could not be taken back. SIGKILL, or
// the machine stopping, can still leave the new files' temporaries (".nalvor-*.tmp") and, inside
// the burst, some targets new and others old.
class FileSet
{
public:
    // The content must outlive Save.
    void Replace(std::filesystem::path target, std::string_view content);
    // A file that the set no longer holds, removed in the same burst; no error when absent.
    void Remove(std::filesystem::path target);

    // False, with errno and FailedTarget(), when any file could not be saved or removed; then
    // every target is as it was.
    [[nodiscard]] bool Save(FileSink& sink);
    [[nodiscard]] const std::filesystem::path& FailedTarget() const { return m_failed; }

private:
    struct Entry
    {
        std::filesystem::path target;
        std::string_view content;
        bool remove = false;
    };
    std::vector<Entry> m_entries;
    std::filesystem::path m_failed;
};

// Whether a save of target writes in place instead of replacing a file: a device, a pipe or one of
// the process's own descriptors, after its symbolic links are followed.
[[nodiscard]] bool WrittenInPlace(const std::filesystem::path& target);

// After a save failed on this thread (ReplaceFile, FileSet::Save), beside errno: the folder that
// refused the new file (no right to write in it, a read-only one) while the file itself could be
// written or did not exist, which the file's name alone would hide; empty when the failure lay
// elsewhere. It is the folder of the file that the links lead to, the current one when the name
// has none.
[[nodiscard]] const std::filesystem::path& FolderThatRefused();

// The message of a save that has just failed on this thread, with the folder that refused it
// and the system's reason, as WithSaveReason writes them from errno and FolderThatRefused().
[[nodiscard]] std::string WithLastSaveReason(std::string_view message);

} // namespace nalvor
