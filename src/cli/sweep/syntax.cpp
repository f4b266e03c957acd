// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/syntax.h"

#include "cli/option_ranges.h"
#include "cli/sweep/plan.h"

#include <algorithm>

namespace nalvor {

namespace {

// Builds the option lists that sweep and sweep-merge are parsed and documented by. The CSV and
// JSON options are defined once here and copied into both, so the two commands describe them in
// the same words. SweepSyntax takes the help of its list options from TrainSyntax and then adds
// what belongs to sweep alone. Each syntax is built on the first call to its function and handed
// out by reference from then on.
const OptionSyntax kCsvOption { option::kCsv, {}, "FICHERO",
    "graba también la tabla de ejecuciones como CSV, la que reúne sweep-merge (- para la salida "
    "estándar, en lugar del informe)" };
const OptionSyntax kJsonOption { option::kJson, {}, {},
    "un documento JSON en la salida estándar en lugar de las tablas" };

} // namespace

const CommandSyntax& SweepSyntax()
{
    // The lambda runs once, on the first call; the static keeps the result, so the reference
    // returned stays valid until the program ends.
    static const CommandSyntax syntax = [] {
        CommandSyntax sweep { "sweep", { "PATRONES" }, {},
            "Entrena, como train, un mapa por cada combinación de los valores de las listas y por "
            "cada semilla, y los ordena por error topográfico, después por error de "
            "cuantificación. Cada lista separa sus valores con comas, por ejemplo --map "
            "6x6,10x10 o --seeds 1-16,40." };
        // train's own option texts: every value of a list means what it means there.
        for (const std::string_view name : kSweptOptions) {
            const auto& train = TrainSyntax().options;
            // Every name in kSweptOptions has to be among train's options, because the entry found
            // supplies the help text below.
            const auto found = std::find_if(train.begin(), train.end(),
                [name](const OptionSyntax& candidate) { return candidate.name == name; });
            // Only the help is taken from train: the value is shown as LISTA and no short form is
            // given.
            sweep.options.push_back({ name, {}, "LISTA", found->help });
        }
        sweep.options.push_back({ option::kSeeds, {}, "LISTA",
            "semillas " + HelpRange(kSeedRange)
                + " e intervalos A-B de ellas; cada una es una ejecución por combinación",
            true });
        sweep.options.push_back({ option::kJobs, {}, "N",
            "ejecuciones a la vez, " + HelpRange(kJobsRange)
                + " (los núcleos que el proceso puede usar)" });
        // With 2/3, for example, the share is runs 2, 5, 8 and so on.
        sweep.options.push_back({ option::kShard, {}, "K/N",
            "sólo las ejecuciones K, K + N, K + 2N... de las N partes de un barrido repartido" });
        sweep.options.push_back({ option::kOutput, option::kOutputShort, "MEJOR",
            "graba los pesos de la mejor ejecución (- para la salida estándar, en lugar del "
            "informe)" });
        sweep.options.push_back(kCsvOption);
        sweep.options.push_back(kJsonOption);
        return sweep;
    }();
    return syntax;
}

const CommandSyntax& SweepMergeSyntax()
{
    static const CommandSyntax syntax { "sweep-merge", { "TABLA" }, { kCsvOption, kJsonOption },
        "Reúne las tablas CSV de las partes de un barrido (sweep --shard K/N --csv) en la tabla, "
        "el resumen y la mejor ejecución que daría el barrido entero.",
        true };
    return syntax;
}

} // namespace nalvor
