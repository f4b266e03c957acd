// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/table_import.h"

#include <string>
#include <vector>

namespace nalvor {

// What the import dialog shows and the user changes: the table, read again when the encoding,
// the delimiter or the decimal separator changes, a role per column, the scaling, the rows and the
// file.
struct ImportDialogValues
{
    std::string tablePath;
    std::string text; // the table's bytes
    EncodingChoice encoding = EncodingChoice::Automatic;
    ImportTable table;
    std::vector<ColumnRole> roles;
    ScalingMethod method = ScalingMethod::Range;
    RowLimit limit;
    std::string patternFile; // the labels and the scaling go beside it
};

// The values for a table as it was first read: its default roles, every row or, for a longer
// table, a sample of as many as a pattern file holds, and a pattern file named after it.
ImportDialogValues FirstImportValues(std::string tablePath, std::string text, ImportTable table);

} // namespace nalvor
