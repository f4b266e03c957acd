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

std::string RunOrders(
    const std::vector<std::string>& words, int& exitCode, std::string_view program = "nalvor-cli")
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CliIo io { in, out, err, false };
    io.program = program;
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
        EXPECT_EQ(RunOrders({ std::string(name), "--help" }, exitCode),
            HelpText(subcommand.syntax(), "nalvor-cli"));
        EXPECT_EQ(exitCode, 0);
    }
    EXPECT_GE(names.size(), 8U);
    // render needs Qt: this build does not know it.
    EXPECT_NE(RunOrders({ "render", "--help" }, exitCode).find("orden desconocida: render"),
        std::string::npos);
    EXPECT_NE(exitCode, 0);
}

// A run under another name, as the Node command's, says that name wherever nalvor-cli says its
// own, and never nalvor-cli's.
TEST(FileSubcommands, ARunNamedOtherwiseSaysItsName)
{
    struct Case
    {
        std::vector<std::string> words;
        int exitCode;
        std::string_view expected;
    };
    const Case cases[] = {
        { { "--help" }, 0, "Uso: otro.mjs ORDEN ARGUMENTOS [opciones]\n" },
        { { "--help" }, 0, "\n  otro.mjs umatrix PESOS [opciones]\n" },
        { { "--help" }, 0, "con «otro.mjs help ORDEN» o con «otro.mjs ORDEN\n--help» (-h)" },
        { { "help", "umatrix" }, 0, "Uso: otro.mjs umatrix PESOS [opciones]\n" },
        { { "hits", "-h" }, 0, "Uso: otro.mjs hits PATRONES PESOS [opciones]\n" },
        { { "--version" }, 0, "otro.mjs " },
        { {}, 2, "otro.mjs: falta la orden\nUso: otro.mjs ORDEN" },
        { { "nada" }, 2, "Más información con «otro.mjs --help».\n" },
        { { "umatrix", "a.w", "b.w" }, 2,
            "otro.mjs umatrix: argumento de más: b.w\nUso: otro.mjs umatrix PESOS [opciones]\n"
            "Más información con «otro.mjs umatrix --help».\n" },
        { { "umatrix", "no-existe.w" }, 1, "otro.mjs: no-existe.w: " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        int exitCode = -1;
        const std::string said = RunOrders(c.words, exitCode, "otro.mjs");
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_NE(said.find(c.expected), std::string::npos) << said;
        EXPECT_EQ(said.find("nalvor-cli"), std::string::npos) << said;
    }
}

} // namespace
} // namespace nalvor
