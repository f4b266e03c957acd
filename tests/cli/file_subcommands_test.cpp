// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with the subcommands that need no Qt alone, as the WebAssembly module is.
#include "cli/cli_io.h"
#include "cli/command_line.h"
#include "cli/subcommand_table.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace nalvor {
namespace {

std::string RunOrders(const std::vector<std::string>& words, int& exitCode)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err, false };
    exitCode = RunSubcommands(FileSubcommands(), words, io);
    return out.str() + err.str();
}

// The program's help lists each of them, once, and each answers its own help.
TEST(FileSubcommands, EachIsListedOnceAndAnswersItsHelp)
{
    int exitCode = -1;
    const std::string help = RunOrders({ "--help" }, exitCode);
    EXPECT_EQ(exitCode, 0);
    std::set<std::string_view> names;
    for (const Subcommand& subcommand : FileSubcommands()) {
        const std::string_view name = subcommand.syntax().name;
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second);
        const std::string line = "\n  nalvor-cli " + std::string(name) + " ";
        const std::size_t at = help.find(line);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(help.find(line, at + 1), std::string::npos);
        EXPECT_EQ(
            RunOrders({ std::string(name), "--help" }, exitCode), HelpText(subcommand.syntax()));
        EXPECT_EQ(exitCode, 0);
    }
    EXPECT_GE(names.size(), 8U);
    // render needs Qt: this build does not know it.
    EXPECT_NE(RunOrders({ "render", "--help" }, exitCode).find("orden desconocida: render"),
        std::string::npos);
    EXPECT_NE(exitCode, 0);
}

} // namespace
} // namespace nalvor
