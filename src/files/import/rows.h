// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/import/csv_table.h"

#include <cstdint>
#include <vector>

namespace nalvor {

struct RowLimit
{
    enum class Kind
    {
        None, // more rows than a pattern file holds are refused
        First,
        Sample,
    };
    Kind kind = Kind::None;
    int count = 0;
    std::uint32_t seed = 1;
};

// The rows taken of the table's rows, whose type codes are given: all of them, the first count
// or a sample of count.
TableError ChooseRows(
    int rows, const RowLimit& limit, const std::vector<int>& types, std::vector<int>& chosen);

// count of the rows whose type codes are given, chosen at random from the seed, in file order.
// Each type keeps its share of the rows as near as whole rows allow: the shares are rounded
// down and the rows left over go to the types with the largest remainders, the first type
// first on a tie. All rows when count is not below their number.
std::vector<int> SampleRows(const std::vector<int>& types, int count, std::uint32_t seed);

} // namespace nalvor
