// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace nalvor
