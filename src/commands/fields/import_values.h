// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/table_import.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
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

// The field separators that the dialogs offer, and the names the window's dialog gives them.
inline constexpr std::array<char, 3> kImportDelimiters { ',', ';', '\t' };
inline constexpr std::array<const char*, 3> kImportDelimiterNames { "Coma", "Punto y coma",
    "Tabulador" };

// For a table that reads as one column with readWith: the other separator offered that splits
// its first line most often; none when no other splits it.
std::optional<char> SuggestedDelimiter(std::string_view text, char readWith);

// For a table of these bytes that reads as one column: the separator to try; none otherwise, or
// when no other splits its first line.
std::optional<char> OneColumnDelimiter(std::string_view text, const ImportTable& table);
// What each front end says of it, before the words of its own control for that separator.
inline constexpr std::string_view kOneColumnWords =
    "La tabla se lee como una sola columna: pruebe ";

// The sentence that names the separator to try, in the dialog's words; empty when there is none.
std::string OneColumnHint(std::string_view text, const ImportTable& table);

// Whether every row was asked for of a table that has more than a pattern file holds: the files
// layer's refusal then speaks of the data, and each front end adds how its own controls take a
// sample or the first rows.
bool AllRowsAreTooMany(const ImportTable& table, const RowLimit& limit);

// The values for a table as it was first read: its default roles, every row or, for a longer
// table, a sample of as many as a pattern file holds, and a pattern file named after it.
ImportDialogValues FirstImportValues(std::string tablePath, std::string text, ImportTable table);

} // namespace nalvor
