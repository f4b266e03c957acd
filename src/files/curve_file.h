// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"

#include <string>
#include <vector>

namespace nalvor {

// The learning curve as CSV: a header line of the field names, then one line per row, numbers in
// their shortest form that reads back as the same value.
std::string CurveText(const std::vector<CurveRow>& rows);

// Saves the curve as the file at path (UTF-8), replacing it whole; false when it cannot.
[[nodiscard]] bool WriteCurve(const std::string& path, const std::vector<CurveRow>& rows);

// A curve read back, or why it was refused.
struct CurveReadResult
{
    std::vector<CurveRow> rows;
    int line = 0; // where reading stopped, from 1; 0 when the file could not be opened or read
    std::string message; // empty when the curve was read
    int systemError = 0; // the errno of a file that could not be opened or read

    bool Ok() const { return message.empty(); }
};

// Reads a curve that WriteCurve saved. Refused when the file cannot be read or is not such a
// curve (another header, a line without its six numbers, iterations out of order), and at a
// line or a number of lines beyond those of the other text files.
CurveReadResult LoadCurve(std::istream& in);
CurveReadResult ReadCurve(const std::string& path);

} // namespace nalvor
