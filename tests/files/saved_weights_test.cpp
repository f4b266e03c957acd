// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error_codes.h"
#include "file_test_support.h"
#include "files/saved_weights.h"
#include "files/weight_file.h"
#include "simulator_fixture.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace nalvor {
namespace {

using SavedWeights = FileTest;

// Every value of the largest map goes through a real file; the values mix every magnitude a
// float has with decimal ties (odd multiples of 1/256 end in a 5 at the eighth decimal).
TEST_F(SavedWeights, EqualTheWeightsAFileWrittenAndReadBackHolds)
{
    SimulatorState& s = sim->state;
    test::SetShape(s, kMaxMapX, kMaxMapY, kMaxInputCols, kMaxInputRows);
    std::mt19937 random(16);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFFU);
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    int odd = 1;
    std::size_t n = 0;
    for (auto& component : sim->weightMap.weights) {
        for (auto& plane : component) {
            for (auto& line : plane) {
                for (float& weight : line) {
                    switch (n++ % 4) {
                    case 0:
                        weight =
                            std::bit_cast<float>(bits(random) | (n % 8 == 0 ? 0x80000000U : 0));
                        break;
                    case 1:
                        weight = static_cast<float>(odd) / 256.0F * (odd % 4 == 1 ? 1.0F : -1.0F);
                        odd += 2;
                        break;
                    default:
                        weight = unit(random);
                    }
                }
            }
        }
    }
    const WeightMap written = sim->weightMap;
    s.currentFile = PathOf("mapa.w").string();
    ASSERT_EQ(WriteWeights(*sim), kOk);
    ASSERT_EQ(ReadWeights(*sim), kOk);
    int differences = 0;
    for (int col = 0; col < kMaxInputCols; ++col) {
        for (int row = 0; row < kMaxInputRows; ++row) {
            for (int x = 0; x < kMaxMapX; ++x) {
                for (int y = 0; y < kMaxMapY; ++y) {
                    const float read = sim->weightMap.weights[col][row][x][y];
                    const float rounded = WeightAsSaved(written.weights[col][row][x][y]);
                    if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(rounded)
                        && differences++ < 5) {
                        ADD_FAILURE() << "weight " << written.weights[col][row][x][y] << " read as "
                                      << read << ", rounded to " << rounded;
                    }
                }
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// Below 1 several texts fall within one float step, so the narrowing of the nearest double is
// checked against the reader's own conversion for every text of seven decimals.
TEST(SavedWeight, EverySevenDecimalTextBelowOneReadsAsTheRoundedWeight)
{
    constexpr int kScale = 10'000'000;
    std::array<char, 16> text { '0', '.' };
    int mismatches = 0;
    for (int units = 0; units < kScale; ++units) {
        // The digits of 10^7 + units put "0." before the seven decimals of units.
        const auto end = std::to_chars(text.data() + 1, text.data() + text.size(), kScale + units);
        text[1] = '.';
        float read = 0.0F;
        std::from_chars(text.data(), end.ptr, read);
        // The weight that is the text's own nearest float rounds back onto the text.
        if (WeightAsSaved(read) != read
            || static_cast<float>(static_cast<double>(units) / kScale) != read) {
            if (mismatches++ < 5) {
                ADD_FAILURE() << std::string(text.data(), end.ptr);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SavedWeight, RoundsToSevenDecimalsTiesToEven)
{
    struct Case
    {
        float weight;
        float saved;
    };
    const Case cases[] = {
        { 1.0F / 256.0F, 0.0039062F },
        { 3.0F / 256.0F, 0.0117188F },
        { -5.0F / 256.0F, -0.0195312F },
        { 0.123456789F, 0.1234568F },
        { 4e-8F, 0.0F },
        { 1234.5678F, 1234.5678F },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(WeightAsSaved(c.weight), c.saved);
    }
}

// The rounding to whole units of the seventh decimal is std::nearbyint's, sign and all, from the
// smallest weights to those that are whole already.
TEST(SavedWeight, RoundsAsTheLibraryRoundsEveryMagnitude)
{
    std::mt19937 random(77U);
    std::vector<float> weights = { 0.0F, -0.0F, 4e-8F, -4e-8F, 5e-8F, -5e-8F, 1.5e-7F, -2.5e-7F,
        450359962.0F, -450359962.0F, 450359968.0F, 1e30F, -1e30F, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity() };
    for (int i = 0; i < 100000; ++i) {
        // Random bits: every exponent and both signs, leaving out what is not a number.
        const float weight = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isnan(weight)) {
            weights.push_back(weight);
        }
    }
    int mismatches = 0;
    for (const float weight : weights) {
        const float expected =
            static_cast<float>(std::nearbyint(static_cast<double>(weight) * 1e7) / 1e7);
        if (std::bit_cast<std::uint32_t>(WeightAsSaved(weight))
                != std::bit_cast<std::uint32_t>(expected)
            && mismatches++ < 5) {
            ADD_FAILURE() << weight;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace nalvor
