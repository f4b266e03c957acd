// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include "files/file_set.h"

namespace nalvor {

// Saves one file as a FileSet holding a single replacement, so Save's result is the answer.
bool ReplaceFile(const std::filesystem::path& target, std::string_view content, FileSink& sink)
{
    FileSet file;
    file.Replace(target, content);
    return file.Save(sink);
}

} // namespace nalvor
