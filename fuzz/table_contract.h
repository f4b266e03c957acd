// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error_codes.h"
#include "core/pattern_labels.h"
#include "core/simulator.h"
#include "files/import/record.h"
#include "files/import/table_import.h"
#include "files/label_file.h"
#include "files/pattern_stream.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace nalvor::fuzz {

// The most lines a refusal can name: a line ends at LF, at CR, or at either one's byte of UTF-16.
inline int MostTableLines(std::string_view bytes)
{
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')
               + std::count(bytes.begin(), bytes.end(), '\r'))
        + 1;
}

// A refusal of a table or a scaling file names a line of the input (0 for the whole of it) and a
// column, and shows no byte that would disturb a terminal.
inline std::string TableRefusalBreach(const TableError& error, std::string_view bytes)
{
    if (error.line < 0 || error.line > MostTableLines(bytes) || error.column < 0) {
        return "the refusal names line " + std::to_string(error.line) + " and column "
            + std::to_string(error.column) + ": " + error.message;
    }
    if (std::any_of(error.message.begin(), error.message.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20U || c == '\x7F'; })) {
        return "the refusal holds a control byte: " + error.message;
    }
    return {};
}

// A scaling file is read or refused cleanly; what is read writes back as a text that reads as the
// same record, and writes back the same again.
inline std::string ImportRecordBreach(std::string_view bytes)
{
    ImportRecord record;
    if (const TableError error = ReadImportRecordText(bytes, record); !error.Ok()) {
        return TableRefusalBreach(error, bytes);
    }
    const std::string written = ImportRecordText(record);
    ImportRecord again;
    if (const TableError error = ReadImportRecordText(written, again); !error.Ok()) {
        return "a scaling file written from what was read is refused: " + error.message;
    }
    if (ImportRecordText(again) != written) {
        return "a scaling file read back writes another text";
    }
    return {};
}

// A table is imported or refused cleanly. What it imports are files that the program's own
// readers take (as many patterns as the summary says, names a label file holds, a scaling file
// that reads back), and the same table imported with that scaling file gives the same patterns.
inline std::string TableImportBreach(std::string_view bytes)
{
    ImportTable table;
    if (const TableError error =
            ReadImportTable(bytes, EncodingChoice::Automatic, std::nullopt, std::nullopt, table);
        !error.Ok()) {
        return TableRefusalBreach(error, bytes);
    }
    ImportRequest request;
    request.roles = DefaultRoles(table);
    const ImportResult result = ImportRows(table, request);
    if (!result.error.Ok()) {
        return TableRefusalBreach(result.error, bytes);
    }
    auto sim = std::make_unique<Simulator>();
    std::istringstream patterns(result.patternText);
    if (LoadPatterns(*sim, patterns) != kOk
        || sim->state.patternCount != result.summary.rowsWritten) {
        return "the pattern file written is not one of "
            + std::to_string(result.summary.rowsWritten) + " patterns";
    }
    PatternLabels labels;
    std::istringstream names(result.labelText);
    if (!LoadLabels(labels, names).Ok()) {
        return "the label file written is refused by its reader";
    }
    if (const std::string broken = ImportRecordBreach(result.scalingText); !broken.empty()) {
        return broken;
    }
    ImportRequest again = request;
    again.scalingFrom = result.record;
    const ImportResult reused = ImportRows(table, again);
    if (!reused.error.Ok() || reused.patternText != result.patternText) {
        return "the table imported with its own scaling file gives other patterns";
    }
    return {};
}

} // namespace nalvor::fuzz
