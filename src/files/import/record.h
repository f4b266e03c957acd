// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/csv_table.h"
#include "files/import/scaling.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalvor {

// What the scaling file beside an imported pattern file records of its import: the components'
// scaling, each class value's letter, and where the patterns came from.
struct ImportRecord
{
    std::vector<ComponentScaling> scalings {}; // one per component, in the patterns' order
    std::vector<std::pair<std::string, char>> classes {}; // value -> letter 'A'..'G', in order
    std::string table {}, encoding {}, rows {}; // empty when the file is an old one
    std::vector<std::pair<std::string, std::string>> columns {}; // name, role word
    int padding = 0; // slots added only to pad the shape, after the real components
};

// The role words of the record's columns.
inline constexpr std::string_view kRoleComponent = "componente";
inline constexpr std::string_view kRoleType = "tipo";
inline constexpr std::string_view kRoleName = "nombre";
inline constexpr std::string_view kRoleIgnore = "ignorar";

// The rows' words: "todas", "primeras N", "muestra de N, semilla S".
std::string AllRowsText();
std::string FirstRowsText(int count);
std::string SampleRowsText(int count, unsigned long seed);

// The scaling file: a header line and one line per component (name, method, offset, divisor,
// numbers that read back as the same doubles); then, each after an empty line, the section
// "clase,letra" when there are classes and the section "origen,valor" when the table is named.
std::string ImportRecordText(const ImportRecord& record);

// Reads a text that ImportRecordText wrote, or an old file of the components alone, in any
// encoding that DecodeText finds; on an error the record is left as it was.
TableError ReadImportRecordText(std::string_view bytes, ImportRecord& record);

// The record of the scaling file beside the pattern file; nothing when there is none, when it
// cannot be read or when an import of its components would not give this shape.
std::optional<ImportRecord> ImportRecordBeside(
    const std::string& patternFile, int inputCols, int inputRows);

// The component names of the record beside the pattern file; empty when there is none.
std::vector<std::string> ComponentNamesBeside(
    const std::string& patternFile, int inputCols, int inputRows);

} // namespace nalvor
