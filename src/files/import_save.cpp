// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import_save.h"

#include "files/file_path.h"
#include "files/import_scaling.h"
#include "files/label_file.h"
#include "files/replace_file.h"
#include "files/table_import.h"
#include "files/whole_file.h"

#include <cerrno>
#include <string_view>
#include <vector>

namespace nalvor {

namespace {

// A file larger than this is no file an import wrote, and is not kept to be put back.
constexpr std::size_t kMaxRestoredBytes = std::size_t { 64 } * 1024 * 1024;

// What it takes to undo one replaced file: its path and the contents it had before SaveImport
// wrote over it.
struct Written
{
    std::string path;
    std::optional<std::string> before; // nothing when the file did not exist
};

// Undoes the files in the order they were written. Failures are ignored, so one file that cannot
// be put back does not keep the rest from being tried.
void PutBack(const std::vector<Written>& written, FileSink& sink)
{
    for (const Written& file : written) {
        const std::filesystem::path path = PathFromUtf8(file.path);
        if (file.before) {
            static_cast<void>(ReplaceFile(path, *file.before, sink));
        } else {
            // The overload that takes an error code reports a failed removal there instead of
            // throwing.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
}

} // namespace

// For "data/iris.pat" this gives "data/iris_labels.txt" and "data/iris_escala.csv" beside it.
ImportFiles ImportFilesFor(const std::string& patternFile)
{
    return { patternFile, LabelFileBeside(patternFile), ScalingFileBeside(patternFile) };
}

std::optional<ImportSaveFailure> SaveImport(
    const ImportResult& result, const ImportFiles& files, FileSink& sink)
{
    // Borrows its path and text from files and result, so it copies no file contents and must not
    // outlive them.
    struct Target
    {
        const std::string& path;
        std::string_view text;
    };
    std::vector<Target> targets { { files.patterns, result.patternText } };
    if (!result.labelText.empty()) {
        targets.push_back({ files.labels, result.labelText });
    }
    targets.push_back({ files.scaling, result.scalingText });
    std::vector<Written> written;
    for (const Target& target : targets) {
        // The old contents have to be read before ReplaceFile runs, since afterwards the path
        // holds the new text.
        Written file { target.path, std::nullopt };
        std::string before;
        std::error_code error;
        if (std::filesystem::exists(PathFromUtf8(target.path), error)
            && ReadWholeFile(target.path, kMaxRestoredBytes, before)) {
            file.before = std::move(before);
        }
        if (!ReplaceFile(PathFromUtf8(target.path), target.text, sink)) {
            // The failure is recorded before PutBack, whose own file operations could change errno
            // and the folder that FolderThatRefused reports.
            ImportSaveFailure failure { target.path, errno, FolderThatRefused() };
            PutBack(written, sink);
            return failure;
        }
        // Added only once the replacement has succeeded, so PutBack never touches the target that
        // failed.
        written.push_back(std::move(file));
    }
    return std::nullopt;
}

} // namespace nalvor
