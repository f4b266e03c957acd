// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nalvor {

class FileSink;
struct ImportResult;

// The files an import writes: the patterns where asked, the labels and the scaling beside them.
struct ImportFiles
{
    std::string patterns;
    std::string labels;
    std::string scaling;
};
ImportFiles ImportFilesFor(const std::string& patternFile);

// Whether saving the import removes a label file that an earlier import left beside its patterns,
// which the rows of this one, without names, do not replace.
[[nodiscard]] bool RemovesStaleLabels(const ImportResult& result, const ImportFiles& files);

struct ImportSaveFailure
{
    std::string path; // the file that could not be written
    int systemError = 0;
    std::filesystem::path refusingFolder; // when its folder refused it (FolderThatRefused)
};

// Saves the pattern file, the label file when the rows have names (else removes the one an
// earlier import left), and the scaling file as one set: all of them new, or all as they were.
std::optional<ImportSaveFailure> SaveImport(
    const ImportResult& result, const ImportFiles& files, FileSink& sink);

} // namespace nalvor
