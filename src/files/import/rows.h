// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace nalvor {

// count of the rows whose type codes are given, chosen at random from the seed, in file order.
// Each type keeps its share of the rows as near as whole rows allow: the shares are rounded
// down and the rows left over go to the types with the largest remainders, the first type
// first on a tie. All rows when count is not below their number.
std::vector<int> SampleRows(const std::vector<int>& types, int count, std::uint32_t seed);

} // namespace nalvor
