// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/cells.h"
#include "files/import/record.h"
#include "files/import/scaling.h"
#include "files/import/table_import.h"

#include <cstddef>
#include <string>
#include <vector>

namespace nalvor {

// The pattern file: header, records with their types, and the trailer when a value is missing.
TableError PatternText(const ImportSummary& summary, const WrittenCells& written,
    const std::vector<int>& codes, std::string& out);

// "NUMBER<TAB>NAME" for every chosen row that has a name; an error for a name that the label
// file's reader would refuse.
TableError LabelText(const ImportTable& table, std::size_t nameColumn,
    const std::vector<int>& chosen, std::string& out);

// The scaling file's record of the import.
ImportRecord RecordOf(const ImportTable& table, const ImportRequest& request,
    const ImportSummary& summary, std::optional<std::size_t> typeColumn, const TypeColumn& types,
    std::vector<ComponentScaling> scalings);

} // namespace nalvor
