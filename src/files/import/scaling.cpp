// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/scaling.h"

#include "core/number_text.h"
#include "core/shown_text.h"
#include "files/file_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace nalvor {

namespace {

// Finds how each component column is scaled and applies it to the chosen rows. ScalingsFor either
// takes over given scalings, once their names match the table's, or measures new ones with
// ScalingOf; ScaleCells then turns the values into floats with them. The values, the scalings and
// the component list share one index k, so they must keep the same order. Missing values are left
// out of the measuring and stay empty in the output. The table of names below serves the lookups
// in both directions.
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

// The scaling file's components are the table's, in the same order; the first that is not.
TableError MatchGivenScalings(const ImportTable& table, const std::vector<ComponentScaling>& given,
    const std::vector<std::size_t>& components)
{
    // Runs to the longer of the two lists, so a component too many on either side is reported as
    // well as a different name.
    for (std::size_t k = 0; k < std::max(given.size(), components.size()); ++k) {
        if (k < given.size() && k < components.size()
            && given[k].name == table.header[components[k]]) {
            continue;
        }
        // The column is counted from 1, or is 0 when the table has run out of components and there
        // is none to point at.
        return { 1, k < components.size() ? static_cast<int>(components[k]) + 1 : 0,
            "los componentes de la tabla no son los del fichero de escala: el componente "
                + std::to_string(k + 1) + " es "
                + (k < components.size() ? ColumnName(table, components[k])
                                         : std::string("ninguno"))
                + " en la tabla y "
                + (k < given.size() ? ShownText(given[k].name) : std::string("ninguno"))
                + " en la escala" };
    }
    return {};
}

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
    // Offset 0 and divisor 1 leave a value as it is, which is the whole of the None method.
    ComponentScaling scaling { std::move(name), method, 0, 1 };
    if (method == ScalingMethod::None) {
        return scaling;
    }
    // Without values there is no minimum to dereference and no mean to divide for; divisor 0 makes
    // Scaled give 0 for whatever value comes later.
    if (presentValues.empty()) {
        scaling.divisor = 0;
        return scaling;
    }
    if (method == ScalingMethod::Range) {
        const auto [low, high] = std::minmax_element(presentValues.begin(), presentValues.end());
        scaling.offset = *low;
        // For 2, 4 and 10 the offset is 2 and the divisor 8, so 4 becomes 0.25. Equal values give
        // divisor 0, which Scaled turns into 0.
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
    // One value alone would divide by n - 1 = 0. For 2, 4 and 6 the mean is 4, the squares add up
    // to 8 and the divisor is sqrt(8 / 2) = 2, so 6 becomes 1.
    scaling.divisor = presentValues.size() < 2 ? 0 : std::sqrt(squares / (count - 1));
    return scaling;
}

std::string ScalingFileBeside(const std::string& patternFile)
{
    const std::filesystem::path pattern = PathFromUtf8(patternFile);
    // The stem drops the last extension only: "a.b.pat" gives "a.b_escala.csv".
    const std::filesystem::path scaling =
        pattern.parent_path() / (pattern.stem().u8string() + u8"_escala.csv");
    const std::u8string text = scaling.u8string();
    return { text.begin(), text.end() };
}

TableError ScalingsFor(const ImportTable& table, const std::vector<ComponentScaling>* given,
    ScalingMethod method, const std::vector<std::size_t>& components, const ComponentValues& values,
    std::vector<ComponentScaling>& scalings)
{
    if (given != nullptr) {
        if (TableError error = MatchGivenScalings(table, *given, components); !error.Ok()) {
            return error;
        }
        // Taken whole: the method asked for and the values of these rows play no part, so the rows
        // are scaled just as the given record says.
        scalings = *given;
        return {};
    }
    scalings.clear();
    for (std::size_t k = 0; k < components.size(); ++k) {
        std::vector<double> present;
        for (const auto& row : values) {
            if (const std::optional<double>& value = row[k]) {
                present.push_back(*value);
            }
        }
        // Added before it is checked, so after an error scalings holds the components up to and
        // including the failing one.
        scalings.push_back(ScalingOf(table.header[components[k]], method, present));
        // ComponentValues at the ends of the doubles' range can leave no room for their spread.
        if (!std::isfinite(scalings.back().offset) || !std::isfinite(scalings.back().divisor)) {
            return { 1, static_cast<int>(components[k]) + 1,
                "los valores de la columna " + ColumnName(table, components[k])
                    + " son tan grandes que su escala " + std::string(ScalingMethodName(method))
                    + " no cabe en los reales; escálelos antes o use otra escala" };
        }
    }
    return {};
}

TableError ScaleCells(const ImportTable& table, const std::vector<std::size_t>& components,
    const ComponentValues& values, const std::vector<int>& chosen,
    const std::vector<ComponentScaling>& scalings, std::size_t cells, int& missingCells,
    WrittenCells& written)
{
    // Each cell starts empty. The ones past the last component are padding: the loop does not
    // reach them, so they are not counted as missing.
    written.assign(chosen.size(), std::vector<std::optional<float>>(cells));
    for (std::size_t p = 0; p < chosen.size(); ++p) {
        const auto r = static_cast<std::size_t>(chosen[p]);
        for (std::size_t k = 0; k < components.size(); ++k) {
            // The values are indexed by position among the chosen rows, the table by its own row
            // r, which serves to place an error.
            const std::optional<double>& cell = values[p][k];
            if (!cell) {
                ++missingCells;
                continue;
            }
            const double scaled = scalings[k].Scaled(*cell);
            // Written as a negation so that a NaN, for which the comparison is false, is refused
            // together with infinities and values such as 1e39. The check must come before the
            // cast, which is undefined for a finite value out of float's range.
            if (!(std::fabs(scaled) <= std::numeric_limits<float>::max())) {
                return AtCell(table.rows[r], components[k],
                    "el valor escalado " + ShortestText(scaled)
                        + " no cabe en un componente de patrón");
            }
            written[p][k] = static_cast<float>(scaled);
        }
    }
    return {};
}

} // namespace nalvor
