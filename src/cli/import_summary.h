// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

namespace nalvor {

struct ImportFiles;
struct ImportResult;
struct ImportTable;

// What an import found and wrote: delimiter, decimal separator, rows, components, types with
// their counts, missing cells, scaling and files; as lines of text or as a JSON document.
void WriteImportSummary(const ImportTable& table, const ImportResult& result,
    const ImportFiles& files, std::ostream& out);
void WriteImportJson(const ImportTable& table, const ImportResult& result, const ImportFiles& files,
    std::ostream& out);

} // namespace nalvor
