// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/cells.h"
#include "files/import/record.h"
#include "files/import/rows.h"
#include "files/import/scaling.h"

#include <optional>
#include <string>
#include <vector>

namespace nalvor {

// The pattern shape for k components: k x 1 up to 12, else ceil(k / 12) rows of
// ceil(k / rows) columns.
struct PatternShape
{
    int cols = 0;
    int rows = 0;
};
PatternShape ShapeFor(int components);

struct ImportRequest
{
    std::vector<ColumnRole> roles; // one per column
    ScalingMethod method = ScalingMethod::Range;
    // Its scaling instead of method, and its classes' letters: a type it does not name is
    // refused unless newTypes, which gives it the first letter that no class has.
    std::optional<ImportRecord> scalingFrom;
    RowLimit limit;
    std::string table; // the table's file name, for the scaling file's record
    bool newTypes = false;
};

struct TypeCount
{
    std::string value; // as the type column writes it; empty without a type column
    int count = 0;
};

struct ImportSummary
{
    int rowsRead = 0;
    int rowsWritten = 0;
    std::vector<std::string> components;
    PatternShape shape;
    std::vector<TypeCount> types; // by code: 0 is A; scalingFrom's classes even without rows
    int missingCells = 0;
    bool names = false;
    std::string typeColumn; // empty without one
    std::string nameColumn; // the header of the names' column, which R leaves empty
    int nameColumnNumber = 0; // from 1; 0 without names
};

struct ImportResult
{
    TableError error;
    ImportSummary summary;
    std::string patternText;
    std::string labelText; // empty when the rows have no names
    std::string scalingText; // the record's text
    ImportRecord record;
    std::string unknownType; // the type refused as not in scalingFrom's classes
};

// The pattern, label and scaling files' texts for the table, or the first error: the cells read
// and typed (cells.h), the rows chosen (rows.h), scaled (scaling.h) and written (texts.h).
ImportResult ImportRows(const ImportTable& table, const ImportRequest& request);

} // namespace nalvor
