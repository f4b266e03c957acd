#include "cli/cli.h"

#include "cli/cli_io.h"
#include "cli/command_syntax.h"
#include "cli/map_commands.h"
#include "cli/render_command.h"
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

constexpr std::array<Subcommand, 9> kSubcommands { {
    { TrainSyntax, RunTrainCommand },
    { ContinueSyntax, RunContinueCommand },
    { WinnersSyntax, RunWinnersCommand },
    { ActivitySyntax, RunActivityCommand },
    { QualitySyntax, RunQualityCommand },
    { ExportSyntax, RunExportCommand },
    { RenderSyntax, RunRenderCommand },
    { SweepSyntax, RunSweepCommand },
    { SweepMergeSyntax, RunSweepMergeCommand },
} };

constexpr std::string_view kProgramUsage = "Uso: nalvor-cli ORDEN ARGUMENTOS [opciones]\n";

void WriteProgramHelp(std::ostream& out)
{
    out << kProgramUsage
        << "\nSimulador de mapas autoorganizados sin ventana: lee y graba los mismos ficheros de "
           "patrones y de pesos que el programa.\n\nÓrdenes:\n";
    for (const Subcommand& subcommand : kSubcommands) {
        out << "  " << UsageLine(subcommand.syntax()).substr(std::string_view("Uso: ").size());
    }
    out << "\nCada orden explica sus opciones con --help; --version da la versión.\n";
}

int ProgramUsageError(std::string_view message, std::ostream& err)
{
    err << "nalvor-cli: " << message << '\n'
        << kProgramUsage << "Más información con «nalvor-cli --help».\n";
    return kExitUsage;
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
    const auto* found = std::find_if(kSubcommands.begin(), kSubcommands.end(),
        [&name](const Subcommand& subcommand) { return subcommand.syntax().name == name; });
    if (found == kSubcommands.end()) {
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
    return found->run(parsed.command, io);
}

} // namespace nalvor
