// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/curve_row.h"

#include <optional>
#include <string>
#include <vector>

namespace nalvor {

// The learning curve as CSV: a header line of the field names, then one line per row, numbers in
// their shortest form that reads back as the same value.
std::string CurveText(const std::vector<CurveRow>& rows);

// Saves the curve as the file at path (UTF-8), replacing it whole; false when it cannot.
[[nodiscard]] bool WriteCurve(const std::string& path, const std::vector<CurveRow>& rows);

// Reads a curve that WriteCurve saved: the rows, or nothing when the file cannot be read or is
// not such a curve (another header, a line without its six numbers, iterations out of order).
std::optional<std::vector<CurveRow>> ReadCurve(const std::string& path);

} // namespace nalvor
