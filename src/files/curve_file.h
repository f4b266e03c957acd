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

} // namespace nalvor
