// SPDX-License-Identifier: GPL-3.0-or-later
#include "each_vector_path.h"
#include "engine/learning_rule.h"
#include "engine/map_extent.h"
#include "engine/neuron_search.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>

namespace nalvor {
namespace {

// The scan that the vector paths must equal: x outer, y inner, strictly smaller replaces.
std::optional<NeuronPosition> ScanForNearest(
    const NeuronDistances& distances, const MapExtent& extent)
{
    // A neuron must come in below this limit to win, so a map with no such distance returns
    // nothing.
    double best = kFarDistance;
    std::optional<NeuronPosition> nearest;
    for (int x = 0; x < extent.mapX; ++x) {
        for (int y = 0; y < extent.mapY; ++y) {
            // The strict comparison keeps the earlier neuron on a tie and is false for a NaN, so a
            // NaN neither wins nor blocks later neurons.
            if (distances[x * kMaxMapY + y] < best) {
                best = distances[x * kMaxMapY + y];
                nearest = NeuronPosition { x, y };
            }
        }
    }
    return nearest;
}

class NearestNeuronSearch : public EachVectorPath
{
};

// Each case lists only the distances that matter. Values placed outside the extent are smaller
// than the expected winner's: in the 4 x 6 map, -1.0 at (1, 6) and (4, 0) must lose to 2.0 at (2,
// 5). In the empty map even a 0.0 at (0, 0) must not be found.
TEST_P(NearestNeuronSearch, KeepsTheFirstNeuronInScanOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* what;
        int mapX;
        int mapY;
        std::initializer_list<std::pair<NeuronPosition, double>> values;
        std::optional<NeuronPosition> nearest;
    } cases[] = {
        { "tie in different lanes, smaller x first", 20, 20,
            { { { 3, 1 }, 1.0 }, { { 2, 7 }, 1.0 } }, NeuronPosition { 2, 7 } },
        { "tie across a vector boundary in one line", 20, 20,
            { { { 0, 5 }, 1.0 }, { { 0, 3 }, 1.0 }, { { 0, 4 }, 1.0 } }, NeuronPosition { 0, 3 } },
        { "tie in the same lane, later line loses", 5, 8, { { { 4, 2 }, 1.0 }, { { 1, 2 }, 1.0 } },
            NeuronPosition { 1, 2 } },
        { "smaller value beyond the last line of the map", 4, 6,
            { { { 1, 6 }, -1.0 }, { { 1, 7 }, -1.0 }, { { 4, 0 }, -1.0 }, { { 2, 5 }, 2.0 } },
            NeuronPosition { 2, 5 } },
        { "not a number never wins", 3, 3, { { { 0, 0 }, nan }, { { 2, 2 }, 4.0 } },
            NeuronPosition { 2, 2 } },
        { "negative zero ties with zero", 2, 5, { { { 0, 4 }, 0.0 }, { { 1, 0 }, -0.0 } },
            NeuronPosition { 0, 4 } },
        { "1 x N map", 1, 20, { { { 0, 19 }, 0.5 } }, NeuronPosition { 0, 19 } },
        { "N x 1 map", 20, 1, { { { 19, 0 }, 0.5 }, { { 19, 1 }, 0.1 } },
            NeuronPosition { 19, 0 } },
        { "nothing below the far distance", 6, 7, {}, std::nullopt },
        { "empty map", 0, 4, { { { 0, 0 }, 0.0 } }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NeuronDistances distances;
        // Entries that a case does not list can then never win, as nothing at the far distance
        // does.
        distances.fill(kFarDistance);
        for (const auto& [position, value] : c.values) {
            distances[position.x * kMaxMapY + position.y] = value;
        }
        // The search depends on the first two numbers, the map's width and height; the ones only
        // fill the remaining fields.
        const MapExtent extent { c.mapX, c.mapY, 1, 1, 1 };
        EXPECT_EQ(NearestNeuron(GetParam(), distances, extent), c.nearest);
    }
}

TEST_P(NearestNeuronSearch, EqualsTheScanOnManyTies)
{
    std::mt19937 generator(99U);
    std::uniform_int_distribution<int> side(1, 20);
    std::uniform_int_distribution<int> level(0, 3);
    for (int trial = 0; trial < 300; ++trial) {
        const MapExtent extent { side(generator), side(generator), 1, 1, 1 };
        NeuronDistances distances;
        for (double& d : distances) {
            // A quarter of the entries are far. The others take a second draw, giving 0, 0.5, 1 or
            // 1.5, so a large map is full of ties. The table is filled beyond the extent too.
            d = level(generator) == 0 ? kFarDistance : level(generator) * 0.5;
        }
        SCOPED_TRACE(testing::Message() << "map " << extent.mapX << "x" << extent.mapY);
        ASSERT_EQ(NearestNeuron(GetParam(), distances, extent), ScanForNearest(distances, extent));
    }
}

// A disc is stored as one range of y for each x, with end excluded. For the 7 x 13 map, winner (3,
// 4) and 4.99, line x = 3 holds y from 2 to 6, so begin is 2 and end is 7, while line x = 1 holds
// only y = 4.
TEST(DiscAround, HoldsExactlyTheNeuronsWithinTheSquaredRadius)
{
    // 25.0 and the double just below it differ only for neurons at exactly 25, such as 3 and 4
    // steps away. The huge and infinite values must cover the whole map without overflowing a
    // line's bounds, and a NaN must give empty lines.
    const double deltaSquares[] = { 0.0, 0.5, 1.0, 2.0, 4.99, 25.0, std::nextafter(25.0, 0.0),
        100.0, 1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN() };
    const MapExtent extents[] = { { 1, 1, 1, 1, 1 }, { 1, 20, 1, 1, 1 }, { 20, 1, 1, 1, 1 },
        { 20, 20, 1, 1, 1 }, { 7, 13, 1, 1, 1 } };
    for (const MapExtent& extent : extents) {
        for (const double deltaSquared : deltaSquares) {
            // Two opposite corners and an inner point, so that the disc is cut off at the map's
            // edges on different sides.
            for (const NeuronPosition winner :
                { NeuronPosition { 0, 0 }, NeuronPosition { extent.mapX / 2, extent.mapY / 3 },
                    NeuronPosition { extent.mapX - 1, extent.mapY - 1 } }) {
                SCOPED_TRACE(testing::Message()
                    << "map " << extent.mapX << "x" << extent.mapY << ", winner " << winner.x << ","
                    << winner.y << ", squared radius " << deltaSquared);
                const DiscLines disc = DiscAround(winner, extent, deltaSquared);
                for (int x = 0; x < extent.mapX; ++x) {
                    for (int y = 0; y < extent.mapY; ++y) {
                        // Whole numbers keep this exact; the largest value here is 19 * 19 + 19 *
                        // 19 = 722.
                        const int d2 =
                            (x - winner.x) * (x - winner.x) + (y - winner.y) * (y - winner.y);
                        ASSERT_EQ(y >= disc.begin[x] && y < disc.end[x], d2 <= deltaSquared)
                            << "neuron " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Runs only the NearestNeuronSearch tests once per path; the DiscAround test takes no path and
// runs once.
INSTANTIATE_TEST_SUITE_P(
    VectorPaths, NearestNeuronSearch, kEveryVectorPath, EachVectorPath::TestName);

} // namespace
} // namespace nalvor
