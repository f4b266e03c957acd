// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_inputs.h"
#include "sweep_table_contract.h"

#include <gtest/gtest.h>

namespace nalvor {
namespace {

// The seeds and the regressions of the sweep table's fuzzer keep the promises it checks.
TEST(FuzzReplay, SweepTablesKeepTheirReadersPromises)
{
    const auto inputs = test::FuzzInputs("sweep_tables");
    EXPECT_FALSE(inputs.empty());
    for (const auto& [path, bytes] : inputs) {
        EXPECT_EQ(fuzz::SweepTableBreach(bytes), "") << path;
    }
}

} // namespace
} // namespace nalvor
