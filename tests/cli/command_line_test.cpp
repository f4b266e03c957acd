// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nalvor {
namespace {

// Checks the command-line parser and its usage and help texts against a small syntax, without
// running any command. Parse feeds words to the parser, and the tests read either the error text
// or the parsed arguments and option values. The three options cover the kinds that matter: a
// required one with a short form, an optional one with a value, and a switch, which is an option
// with no value name.
const CommandSyntax kSyntax { "train", { "PATRONES" },
    {
        { "--output", "-o", "PESOS", "salida", true },
        { "--radius", {}, "R", "radio" },
        { "--json", {}, {}, "json" },
    },
    "Entrena." };

ParseOutcome Parse(std::vector<std::string> words) { return ParseCommandLine(kSyntax, words); }

TEST(CommandLine, AcceptsValuesInBothFormsAndSwitches)
{
    const ParseOutcome outcome = Parse({ "a.in", "-o", "a.w", "--radius=5", "--json" });
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.command.arguments, std::vector<std::string> { "a.in" });
    EXPECT_EQ(outcome.command.Value("--output"), "a.w");
    EXPECT_EQ(outcome.command.Value("--radius"), "5");
    EXPECT_TRUE(outcome.command.Has("--json"));
    // A switch is present but carries no value, so callers must ask Has and not Value.
    EXPECT_FALSE(outcome.command.Value("--json"));

    const ParseOutcome spaced = Parse({ "--output", "b.w", "--radius", "-3", "b.in" });
    ASSERT_EQ(spaced.error, "");
    EXPECT_EQ(spaced.command.Value("--output"), "b.w");
    // The word after an option that takes a value is its value even when it starts with a dash, so
    // negative numbers need no equals sign.
    EXPECT_EQ(spaced.command.Value("--radius"), "-3");
    EXPECT_EQ(spaced.command.arguments, std::vector<std::string> { "b.in" });
}

TEST(CommandLine, DoubleDashEndsTheOptions)
{
    const ParseOutcome outcome = Parse({ "-o", "a.w", "--", "--raro.in" });
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.command.arguments, std::vector<std::string> { "--raro.in" });
}

TEST(CommandLine, HelpAnywhereWinsOverErrors)
{
    // Besides the unknown option, the required argument and option are absent, and help still
    // leaves the error empty.
    const ParseOutcome outcome = Parse({ "--bogus", "--help" });
    EXPECT_TRUE(outcome.command.help);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(Parse({ "-h" }).command.help);
}

TEST(CommandLine, RefusesWordsThatDoNotFit)
{
    struct Case
    {
        std::vector<std::string> words;
        const char* error;
    };
    // Each row breaks just one rule, so the expected message does not depend on the order in which
    // the parser checks them.
    const Case cases[] = {
        { { "a.in", "-o", "a.w", "--bogus" }, "opción desconocida: --bogus" },
        { { "a.in", "-o", "a.w", "--json=1" }, "la opción --json no lleva valor" },
        { { "a.in", "-o", "a.w", "--radius" }, "falta el valor de --radius" },
        { { "-o", "a.w" }, "falta PATRONES" },
        { { "a.in", "b.in", "-o", "a.w" }, "argumento de más: b.in" },
        { { "a.in" }, "falta -o, --output PESOS" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Parse(c.words).error, c.error);
    }
}

TEST(CommandLine, UsageNamesArgumentsAndRequiredOptions)
{
    EXPECT_EQ(
        UsageLine(kSyntax, "nalvor-cli"), "Uso: nalvor-cli train PATRONES -o PESOS [opciones]\n");
    EXPECT_EQ(UsageLine(kSyntax, "otro.mjs"), "Uso: otro.mjs train PATRONES -o PESOS [opciones]\n");
    const std::string help = HelpText(kSyntax, "otro.mjs");
    // Searching backwards from position 0 can match only at the start, so this says that the help
    // begins with the usage line.
    EXPECT_EQ(help.rfind(UsageLine(kSyntax, "otro.mjs"), 0), 0U);
    EXPECT_NE(help.find("Entrena."), std::string::npos);
    EXPECT_NE(help.find("  -o, --output PESOS  salida\n"), std::string::npos);
    // The descriptions line up: "-o, --output PESOS" takes 18 characters plus two spaces, so
    // "--radius R", with 10, is followed by ten.
    EXPECT_NE(help.find("  --radius R          radio\n"), std::string::npos);
}

TEST(CommandLine, ARepeatingLastArgumentTakesOneOrMore)
{
    // The final true lets the last argument repeat, which the usage line marks with an ellipsis.
    const CommandSyntax merge { "sweep-merge", { "TABLA" }, { { "--json", {}, {}, "json" } },
        "Reúne.", true };
    EXPECT_EQ(ParseCommandLine(merge, std::vector<std::string> {}).error, "falta TABLA");
    const ParseOutcome outcome =
        ParseCommandLine(merge, std::vector<std::string> { "a.csv", "--json", "b.csv", "c.csv" });
    ASSERT_EQ(outcome.error, "");
    // The switch between the tables does not end the list, and the order typed is kept.
    EXPECT_EQ(outcome.command.arguments, (std::vector<std::string> { "a.csv", "b.csv", "c.csv" }));
    EXPECT_EQ(UsageLine(merge, "nalvor-cli"), "Uso: nalvor-cli sweep-merge TABLA… [opciones]\n");
}

} // namespace
} // namespace nalvor
