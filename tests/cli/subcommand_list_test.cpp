// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/subcommand_table.h"

#include <gtest/gtest.h>
#include <set>
#include <string_view>

namespace nalvor {
namespace {

// nalvor-cli offers the subcommands that need no Qt first, in their order, then the others,
// each under a name of its own.
TEST(CliSubcommands, BeginWithTheFileSubcommandsAndNameEachOnce)
{
    const auto all = CliSubcommands();
    const auto files = FileSubcommands();
    ASSERT_GT(all.size(), files.size());
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].syntax().name);
        EXPECT_TRUE(names.insert(all[i].syntax().name).second);
        if (i < files.size()) {
            EXPECT_EQ(all[i].syntax, files[i].syntax);
            EXPECT_EQ(all[i].run, files[i].run);
        }
    }
    EXPECT_TRUE(names.contains("render"));
    EXPECT_TRUE(names.contains("report"));
}

} // namespace
} // namespace nalvor
