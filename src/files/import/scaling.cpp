// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/scaling.h"

#include "files/file_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace nalvor {

namespace {

struct MethodName
{
    ScalingMethod method;
    std::string_view name;
};

constexpr std::array kMethodNames {
    MethodName { ScalingMethod::Range, "range" },
    MethodName { ScalingMethod::ZScore, "zscore" },
    MethodName { ScalingMethod::None, "none" },
};

} // namespace

std::string_view ScalingMethodName(ScalingMethod method)
{
    for (const MethodName& entry : kMethodNames) {
        if (entry.method == method) {
            return entry.name;
        }
    }
    return {};
}

std::optional<ScalingMethod> ScalingMethodNamed(std::string_view name)
{
    for (const MethodName& entry : kMethodNames) {
        if (entry.name == name) {
            return entry.method;
        }
    }
    return std::nullopt;
}

ComponentScaling ScalingOf(
    std::string name, ScalingMethod method, const std::vector<double>& presentValues)
{
    ComponentScaling scaling { std::move(name), method, 0, 1 };
    if (method == ScalingMethod::None) {
        return scaling;
    }
    if (presentValues.empty()) {
        scaling.divisor = 0;
        return scaling;
    }
    if (method == ScalingMethod::Range) {
        const auto [low, high] = std::minmax_element(presentValues.begin(), presentValues.end());
        scaling.offset = *low;
        scaling.divisor = *high - *low;
        return scaling;
    }
    const auto count = static_cast<double>(presentValues.size());
    const double mean = std::accumulate(presentValues.begin(), presentValues.end(), 0.0) / count;
    double squares = 0;
    for (const double value : presentValues) {
        squares += (value - mean) * (value - mean);
    }
    scaling.offset = mean;
    scaling.divisor = presentValues.size() < 2 ? 0 : std::sqrt(squares / (count - 1));
    return scaling;
}

std::string ScalingFileBeside(const std::string& patternFile)
{
    const std::filesystem::path pattern = PathFromUtf8(patternFile);
    const std::filesystem::path scaling =
        pattern.parent_path() / (pattern.stem().u8string() + u8"_escala.csv");
    const std::u8string text = scaling.u8string();
    return { text.begin(), text.end() };
}

} // namespace nalvor
