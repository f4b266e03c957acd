// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/save.h"

#include "files/file_path.h"
#include "files/file_set.h"
#include "files/import/scaling.h"
#include "files/import/table_import.h"
#include "files/label_file.h"

#include <cerrno>

namespace nalvor {

// Derives the names of the three files of an import from the pattern file's name and saves them
// through one FileSet. SaveImport first queues each replacement or removal in the set, and a
// single Save then carries them out on the sink. An empty label text is what marks an import
// without names, here and in RemovesStaleLabels.
ImportFiles ImportFilesFor(const std::string& patternFile)
{
    return { patternFile, LabelFileBeside(patternFile), ScalingFileBeside(patternFile) };
}

bool RemovesStaleLabels(const ImportResult& result, const ImportFiles& files)
{
    std::error_code error;
    return result.labelText.empty() && std::filesystem::exists(PathFromUtf8(files.labels), error);
}

std::optional<ImportSaveFailure> SaveImport(
    const ImportResult& result, const ImportFiles& files, FileSink& sink)
{
    FileSet set;
    set.Replace(PathFromUtf8(files.patterns), result.patternText);
    // A label file left by an earlier import would lend its names to these patterns.
    if (result.labelText.empty()) {
        set.Remove(PathFromUtf8(files.labels));
    } else {
        set.Replace(PathFromUtf8(files.labels), result.labelText);
    }
    set.Replace(PathFromUtf8(files.scaling), result.scalingText);
    if (!set.Save(sink)) {
        // Copied at once, since the path conversions below may allocate and change errno.
        const int reason = errno;
        const std::u8string failed = set.FailedTarget().u8string();
        return ImportSaveFailure { { failed.begin(), failed.end() }, reason, FolderThatRefused() };
    }
    return std::nullopt;
}

} // namespace nalvor
