// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/csv_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

enum class ScalingMethod
{
    Range, // the smallest value to 0, the largest to 1
    ZScore, // mean 0 and standard deviation 1, with the n - 1 divisor
    None,
};

// The method's name in the scaling file and on the command line.
std::string_view ScalingMethodName(ScalingMethod method);
std::optional<ScalingMethod> ScalingMethodNamed(std::string_view name);

// A component's value v is written as (v - offset) / divisor, and as 0 when divisor is 0 (a
// constant column).
struct ComponentScaling
{
    std::string name;
    ScalingMethod method = ScalingMethod::Range;
    double offset = 0;
    double divisor = 1;

    double Scaled(double value) const { return divisor == 0 ? 0 : (value - offset) / divisor; }
};

// The scaling of one component over its present values.
ComponentScaling ScalingOf(
    std::string name, ScalingMethod method, const std::vector<double>& presentValues);

// A header line, then one line per component: name, method, offset, divisor; numbers are
// written so that they read back as the same doubles.
std::string ScalingText(const std::vector<ComponentScaling>& scalings);

// Reads a text that ScalingText wrote; on an error the scalings are left as they were.
TableError ReadScalingText(std::string_view text, std::vector<ComponentScaling>& scalings);

// Where the scaling of an imported pattern file is kept: "<stem>_escala.csv" beside it.
std::string ScalingFileBeside(const std::string& patternFile);

// The component names of the scaling file beside the pattern file; empty when there is none,
// when it cannot be read or when an import of its components would not give this shape.
std::vector<std::string> ComponentNamesBeside(
    const std::string& patternFile, int inputCols, int inputRows);

} // namespace nalvor
