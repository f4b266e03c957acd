// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

struct OptionSyntax
{
    std::string_view name; // "--radius"
    std::string_view shortName; // "-o", or empty
    std::string_view valueName; // "R"; empty for a switch
    std::string help;
    bool required = false;
};

struct CommandSyntax
{
    std::string_view name;
    std::vector<std::string_view> arguments; // positional, all required
    std::vector<OptionSyntax> options;
    std::string_view summary;
    bool lastArgumentRepeats = false; // the last positional argument may be given many times
};

struct ParsedCommand
{
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> values; // by long option name
    std::set<std::string, std::less<>> switches;
    bool help = false;

    bool Has(std::string_view option) const;
    std::optional<std::string_view> Value(std::string_view option) const;
};

struct ParseOutcome
{
    ParsedCommand command;
    std::string error; // empty when the words fit the syntax
};

// Splits the words after the subcommand. "--name=value" and "--name value" both work, as do
// "-o value" and "-ovalue", "--" ends the options, and --help (or -h) anywhere asks for the
// help and nothing else.
ParseOutcome ParseCommandLine(const CommandSyntax& syntax, std::span<const std::string> words);

// "Uso: nalvor-cli train PATRONES -o PESOS [opciones]", for the program of that name.
std::string UsageLine(const CommandSyntax& syntax, std::string_view program);
// The usage line, the summary and one entry per option, --help included, within 80 columns.
std::string HelpText(const CommandSyntax& syntax, std::string_view program);

// The text in lines of at most 80 columns, broken at blanks; every line but the first starts
// with indent blanks, and each ends with a line end.
std::string Wrapped(std::string_view text, std::size_t indent = 0);

} // namespace nalvor
