// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/subcommand_table.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_files.h"
#include "cli/usage_error.h"
#include "core/licence_notice.h"

#include <algorithm>
#include <ostream>

namespace nalvor {

namespace {

// Turns the words of the command line into the run of one subcommand, or into help, the version or
// a usage error. RunSubcommands handles the program's own words first, then finds the entry by
// name, parses the remaining words by its syntax and calls its function. Errors found before a
// subcommand is known go through ProgramUsageError, later ones through UsageError with that
// subcommand's syntax.
std::string ProgramUsage(std::string_view program)
{
    return "Uso: " + std::string(program) + " ORDEN ARGUMENTOS [opciones]\n";
}

void WriteProgramHelp(std::span<const Subcommand> subcommands, const CliIo& io)
{
    const std::string program(io.program);
    io.out << ProgramUsage(program) << '\n'
           << Wrapped("Simulador de mapas autoorganizados sin ventana: lee y graba los mismos "
                      "ficheros de patrones y de pesos que el programa. «-» en lugar de un fichero "
                      "es la entrada estándar, o la salida estándar para el que se graba.")
           << "\nÓrdenes:\n";
    for (const Subcommand& subcommand : subcommands) {
        // Cuts the "Uso: " that begins each usage line, leaving the bare syntax for the list. A
        // line that no longer began with those five characters would lose part of its text.
        io.out << Wrapped(
            "  " + UsageLine(subcommand.syntax(), program).substr(std::string_view("Uso: ").size()),
            4);
    }
    io.out << '\n'
           << Wrapped("Cada orden explica sus opciones con «" + program + " help ORDEN» o con «"
                  + program + " ORDEN --help» (-h); --version da la versión.");
}

const Subcommand* FindSubcommand(std::span<const Subcommand> subcommands, std::string_view name)
{
    // Names must match in full, with no abbreviations. The pointer returned is into the caller's
    // span and lasts as long as that does.
    const auto found = std::find_if(subcommands.begin(), subcommands.end(),
        [name](const Subcommand& subcommand) { return subcommand.syntax().name == name; });
    return found == subcommands.end() ? nullptr : &*found;
}

// Standard input can be read only once.
bool ReadsStandardInputTwice(const CommandSyntax& syntax, const ParsedCommand& command)
{
    int readers = 0;
    for (std::size_t i = 0; i < syntax.arguments.size(); ++i) {
        // Only arguments with these two names in the syntax are counted, so a subcommand with
        // other inputs, or with inputs given by options, has to check those itself.
        const bool input = syntax.arguments[i] == "PATRONES" || syntax.arguments[i] == "PESOS";
        // The test of the name comes first, so command.arguments is indexed only at the places of
        // those inputs. "-" for both gives 2, which is refused.
        readers += input && command.arguments[i] == kStandardStream ? 1 : 0;
    }
    return readers > 1;
}

int ProgramUsageError(std::string_view message, const CliIo& io)
{
    io.err << io.program << ": " << message << '\n'
           << ProgramUsage(io.program) << "Más información con «" << io.program << " --help».\n";
    return kExitUsage;
}

int HelpCommand(
    std::span<const Subcommand> subcommands, std::span<const std::string> words, CliIo& io)
{
    // Plain "help" gives the same text as --help.
    if (words.empty()) {
        WriteProgramHelp(subcommands, io);
        return kExitOk;
    }
    // Two or more words are refused even if the first is a known subcommand; the message names the
    // second.
    if (words.size() > 1) {
        return ProgramUsageError("argumento de más: " + words[1], io);
    }
    const Subcommand* found = FindSubcommand(subcommands, words.front());
    if (found == nullptr) {
        return ProgramUsageError("orden desconocida: " + words.front(), io);
    }
    io.out << HelpText(found->syntax(), io.program);
    return kExitOk;
}

} // namespace

int RunSubcommands(
    std::span<const Subcommand> subcommands, std::span<const std::string> words, CliIo& io)
{
    // An empty command line is an error with a short hint, not a request for the full help.
    if (words.empty()) {
        return ProgramUsageError("falta la orden", io);
    }
    // Safe to take only after the test for empty words. The fixed words below are compared before
    // the table, so a subcommand called "help" could never be reached.
    const std::string& name = words.front();
    if (name == "--help" || name == "-h") {
        WriteProgramHelp(subcommands, io);
        return kExitOk;
    }
    if (name == "--version") {
        io.out << io.program << ' ' << NALVOR_VERSION << '\n' << kLicenceNotice;
        return kExitOk;
    }
    if (name == "help") {
        return HelpCommand(subcommands, words.subspan(1), io);
    }
    const Subcommand* found = FindSubcommand(subcommands, name);
    if (found == nullptr) {
        return ProgramUsageError("orden desconocida: " + name, io);
    }
    const CommandSyntax& syntax = found->syntax();
    const ParseOutcome parsed = ParseCommandLine(syntax, words.subspan(1));
    // Tested before the error, so asking for help works even when the rest of the line is
    // incomplete or wrong.
    if (parsed.command.help) {
        io.out << HelpText(syntax, io.program);
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        return UsageError(syntax, parsed.error, io);
    }
    // Comes after the error test because it indexes the arguments by their place in the syntax,
    // which needs a complete parse.
    if (ReadsStandardInputTwice(syntax, parsed.command)) {
        return UsageError(
            syntax, "sólo uno de PATRONES y PESOS puede ser «-», la entrada estándar", io);
    }
    // The subcommand's result becomes the exit code unchanged.
    return found->run(parsed.command, io);
}

} // namespace nalvor
