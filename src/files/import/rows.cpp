// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/import/rows.h"

#include "core/limits.h"
#include "core/random_generator.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace nalvor {

namespace {

// Two draws give 30 bits: a table may hold more rows than one draw can number.
std::size_t Draw(RandomGenerator& random, std::size_t below)
{
    // The OR joins two 15-bit draws without overlap: one is shifted clear of the 15 bits that the
    // other fills.
    const auto bits = (static_cast<std::uint64_t>(random.Next()) << 15U)
        | static_cast<std::uint64_t>(random.Next());
    // The remainder lies in 0..below-1, so below must not be 0; SampleRows passes the count of
    // rows not yet fixed, which is at least 1.
    return static_cast<std::size_t>(bits % below);
}

} // namespace

std::vector<int> SampleRows(const std::vector<int>& types, int count, std::uint32_t seed)
{
    const auto total = static_cast<long long>(types.size());
    if (count <= 0) {
        return {};
    }
    if (count >= total) {
        std::vector<int> all(types.size());
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    // Ordered by type code, so the groups use up the random draws in a fixed order and a seed
    // gives the same sample again.
    std::map<int, std::vector<int>> byType;
    for (std::size_t row = 0; row < types.size(); ++row) {
        byType[types[row]].push_back(static_cast<int>(row));
    }
    struct Share
    {
        std::vector<int>* rows;
        long long quota;
        long long remainder;
    };
    std::vector<Share> shares;
    long long given = 0;
    for (auto& [type, rows] : byType) {
        // Widened before multiplying, as count times rows can exceed an int. With count 5 and
        // types of 6, 4 and 3 rows, the quotas are 30/13 = 2, 20/13 = 1 and 15/13 = 1, with
        // remainders 4, 7 and 2; the fifth row goes to the second type.
        const long long scaled =
            static_cast<long long>(count) * static_cast<long long>(rows.size());
        shares.push_back({ &rows, scaled / total, scaled % total });
        given += scaled / total;
    }
    std::vector<std::size_t> order(shares.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&shares](std::size_t a, std::size_t b) {
        return shares[a].remainder > shares[b].remainder;
    });
    // Rounding down loses less than one row per type, so this ends before order runs out and no
    // type gets more than one extra row. As count is below total, no quota exceeds its type's
    // rows.
    for (std::size_t i = 0; given < count; ++i, ++given) {
        ++shares[order[i]].quota;
    }
    RandomGenerator random;
    random.Seed(seed);
    std::vector<int> chosen;
    for (const Share& share : shares) {
        std::vector<int>& rows = *share.rows;
        // A shuffle stopped after quota steps: position i takes a row from i onwards, so the front
        // of the list holds distinct rows.
        for (std::size_t i = 0; i < static_cast<std::size_t>(share.quota); ++i) {
            std::swap(rows[i], rows[i + Draw(random, rows.size() - i)]);
        }
        chosen.insert(chosen.end(), rows.begin(), rows.begin() + share.quota);
    }
    // The rows were gathered type by type; sorting the indexes restores file order.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

TableError ChooseRows(
    int rows, const RowLimit& limit, const std::vector<int>& types, std::vector<int>& chosen)
{
    // None is exempt because it does not use count, which is 0 by default.
    if (limit.kind != RowLimit::Kind::None && (limit.count < 1 || limit.count > kMaxPatterns)) {
        return { 0, 0,
            "el número de filas que se toman ha de estar entre 1 y "
                + std::to_string(kMaxPatterns) };
    }
    switch (limit.kind) {
    case RowLimit::Kind::None:
        if (rows > kMaxPatterns) {
            return { 0, 0,
                "la tabla tiene " + std::to_string(rows) + " filas y un fichero de patrones admite "
                    + std::to_string(kMaxPatterns) };
        }
        chosen.resize(static_cast<std::size_t>(rows));
        std::iota(chosen.begin(), chosen.end(), 0);
        return {};
    case RowLimit::Kind::First:
        chosen.resize(static_cast<std::size_t>(std::min(rows, limit.count)));
        std::iota(chosen.begin(), chosen.end(), 0);
        return {};
    case RowLimit::Kind::Sample:
        chosen = SampleRows(types, limit.count, limit.seed);
        return {};
    }
    return {};
}

} // namespace nalvor
