#include "cli/cli.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_commands.h"
#include "cli/map_files.h"
#include "cli/render_command.h"
#include "cli/report_command.h"
#include "cli/sweep_commands.h"
#include "cli/sweep_syntax.h"
#include "cli/training_commands.h"
#include "cli/usage_error.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace nalvor {

namespace {

struct Subcommand
{
    const CommandSyntax& (*syntax)();
    int (*run)(const ParsedCommand&, CliIo&);
};

constexpr std::array<Subcommand, 12> kSubcommands { {
    { TrainSyntax, RunTrainCommand },
    { ContinueSyntax, RunContinueCommand },
    { WinnersSyntax, RunWinnersCommand },
    { ActivitySyntax, RunActivityCommand },
    { QualitySyntax, RunQualityCommand },
    { UMatrixSyntax, RunUMatrixCommand },
    { HitsSyntax, RunHitsCommand },
    { ExportSyntax, RunExportCommand },
    { RenderSyntax, RunRenderCommand },
    { ReportSyntax, RunReportCommand },
    { SweepSyntax, RunSweepCommand },
    { SweepMergeSyntax, RunSweepMergeCommand },
} };

constexpr std::string_view kProgramUsage = "Uso: nalvor-cli ORDEN ARGUMENTOS [opciones]\n";

void WriteProgramHelp(std::ostream& out)
{
    out << kProgramUsage << '\n'
        << Wrapped("Simulador de mapas autoorganizados sin ventana: lee y graba los mismos "
                   "ficheros de patrones y de pesos que el programa. «-» en lugar de un fichero "
                   "es la entrada estándar, o la salida estándar para el que se graba.")
        << "\nÓrdenes:\n";
    for (const Subcommand& subcommand : kSubcommands) {
        out << Wrapped(
            "  " + UsageLine(subcommand.syntax()).substr(std::string_view("Uso: ").size()), 4);
    }
    out << '\n'
        << Wrapped("Cada orden explica sus opciones con «nalvor-cli help ORDEN» o con «nalvor-cli "
                   "ORDEN --help» (-h); --version da la versión.");
}

const Subcommand* FindSubcommand(std::string_view name)
{
    const auto* found = std::find_if(kSubcommands.begin(), kSubcommands.end(),
        [name](const Subcommand& subcommand) { return subcommand.syntax().name == name; });
    return found == kSubcommands.end() ? nullptr : found;
}

// Standard input can be read only once.
bool ReadsStandardInputTwice(const CommandSyntax& syntax, const ParsedCommand& command)
{
    int readers = 0;
    for (std::size_t i = 0; i < syntax.arguments.size(); ++i) {
        const bool input = syntax.arguments[i] == "PATRONES" || syntax.arguments[i] == "PESOS";
        readers += input && command.arguments[i] == kStandardStream ? 1 : 0;
    }
    return readers > 1;
}

int ProgramUsageError(std::string_view message, std::ostream& err)
{
    err << "nalvor-cli: " << message << '\n'
        << kProgramUsage << "Más información con «nalvor-cli --help».\n";
    return kExitUsage;
}

int HelpCommand(std::span<const std::string> words, CliIo& io)
{
    if (words.empty()) {
        WriteProgramHelp(io.out);
        return kExitOk;
    }
    if (words.size() > 1) {
        return ProgramUsageError("argumento de más: " + words[1], io.err);
    }
    const Subcommand* found = FindSubcommand(words.front());
    if (found == nullptr) {
        return ProgramUsageError("orden desconocida: " + words.front(), io.err);
    }
    io.out << HelpText(found->syntax());
    return kExitOk;
}

} // namespace

int RunCli(std::span<const std::string> words, CliIo& io)
{
    if (words.empty()) {
        return ProgramUsageError("falta la orden", io.err);
    }
    const std::string& name = words.front();
    if (name == "--help" || name == "-h") {
        WriteProgramHelp(io.out);
        return kExitOk;
    }
    if (name == "--version") {
        io.out << "nalvor-cli " << NALVOR_VERSION << '\n';
        return kExitOk;
    }
    if (name == "help") {
        return HelpCommand(words.subspan(1), io);
    }
    const Subcommand* found = FindSubcommand(name);
    if (found == nullptr) {
        return ProgramUsageError("orden desconocida: " + name, io.err);
    }
    const CommandSyntax& syntax = found->syntax();
    const ParseOutcome parsed = ParseCommandLine(syntax, words.subspan(1));
    if (parsed.command.help) {
        io.out << HelpText(syntax);
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        return UsageError(syntax, parsed.error, io.err);
    }
    if (ReadsStandardInputTwice(syntax, parsed.command)) {
        return UsageError(
            syntax, "sólo uno de PATRONES y PESOS puede ser «-», la entrada estándar", io.err);
    }
    return found->run(parsed.command, io);
}

} // namespace nalvor
