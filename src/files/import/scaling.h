// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/cells.h"

#include <cstddef>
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

// Where the scaling of an imported pattern file is kept: "<stem>_escala.csv" beside it.
std::string ScalingFileBeside(const std::string& patternFile);

// The components' scalings: the given ones when their components are the table's, in the same
// order, or else those of the method over the chosen rows' values; an error for a scaling that
// does not fit in the doubles.
TableError ScalingsFor(const ImportTable& table, const std::vector<ComponentScaling>* given,
    ScalingMethod method, const std::vector<std::size_t>& components, const ComponentValues& values,
    std::vector<ComponentScaling>& scalings);

using WrittenCells = std::vector<std::vector<std::optional<float>>>; // per pattern, per value

// The chosen rows' scaled values as the floats to write, padded to the pattern's cells; counts
// the missing cells; an error for a scaled value that does not fit in a float.
TableError ScaleCells(const ImportTable& table, const std::vector<std::size_t>& components,
    const ComponentValues& values, const std::vector<int>& chosen,
    const std::vector<ComponentScaling>& scalings, std::size_t cells, int& missingCells,
    WrittenCells& written);

} // namespace nalvor
