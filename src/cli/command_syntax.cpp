// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_syntax.h"

#include "cli/option_ranges.h"
#include "commands/display_setup.h"
#include "commands/fields/dialog_values.h"
#include "core/number_text.h"
#include "core/simulator_state.h"
#include "display/display_table.h"
#include "display/draw_surface.h"
#include "display/type_palette.h"
#include "engine/presentation.h"
#include "files/import/table_import.h"

#include <cstddef>
#include <string>

namespace nalvor {

namespace {

// Holds the syntax of eleven subcommands as data: the words each one takes, its options and the
// Spanish help text. Each syntax function builds a static CommandSyntax on its first call and
// returns a reference to that same object from then on. Small helpers make the option entries that
// several commands share, and put ranges and defaults into the text from constants instead of
// typed numbers. CommandSyntax keeps names, arguments and summary as views, so that text must live
// as long as the syntax does; an option's help is an owned string and may be composed freely.
OptionSyntax Output(std::string_view valueName, std::string_view help)
{
    // The closing true marks the option as required. ReadOptions and RunImportCommand dereference
    // its value without a test and rely on that.
    return { option::kOutput, option::kOutputShort, valueName, std::string(help), true };
}

// The type colours of the drawings.
OptionSyntax PaletteOption()
{
    // Written "PALETA es …." as render's displays are, which the completion reads.
    return { option::kPalette, {}, "PALETA",
        "los colores de los tipos (" + std::string(Palettes().front().name) + "): PALETA es "
            + PaletteNames(true) + "." };
}

// A default as the help writes it after the range: " (10)".
std::string Default(float value) { return " (" + ShortestText(value) + ")"; }

// The defaults that TrainSyntax and ScheduleOptions quote, so a changed default reaches the help
// without editing any text.
const RandomWeightsValues kTrain = kRandomWeightsDefaults;

// Shared by train and continue. This and the entries below are built during static initialisation,
// so the syntax functions that copy them must not be called from the static initialisers of
// another source file, whose order against this one is not fixed.
const OptionSyntax kSeedOption { option::kSeed, {}, "N",
    "semilla " + std::to_string(kSeedRange.low) + " a " + std::to_string(kSeedRange.high)
        + " del generador en lugar del reloj; la misma semilla da el mismo mapa" };
// For train and continue, where the curve is written. ReportSyntax has its own entry under the
// same option name, because there the file is read.
const OptionSyntax kCurveOption { option::kCurve, {}, "FICHERO.csv",
    "graba la curva de aprendizaje, una fila por iteración con epsilon, delta, el mayor cambio de "
    "los pesos y los errores del mapa tal como lo guarda un fichero de pesos (- para la salida "
    "estándar)" };
const OptionSyntax kReportOption { option::kReport, {}, "INFORME.pdf",
    "graba también el informe de la práctica de este entrenamiento, con su semilla, su "
    "calendario y la orden que lo reproduce (- para la salida estándar)" };
// The empty value name makes this a switch: the parser is to take no value after it.
const OptionSyntax kJsonOption { option::kJson, {}, {},
    "un documento JSON en la salida estándar en lugar de la tabla" };
// ActivitySyntax takes the whole entry. RenderSyntax borrows just its help text, to put the name
// of a display in front of it.
const OptionSyntax kDiscriminationOption { option::kDiscrimination, {}, "F",
    "factor discriminador, " + HelpRange(kDiscriminationRange) + Default(kDefaultDiscrimination) };

// The defaults of train, or what continue takes from the weight file instead.
std::vector<OptionSyntax> ScheduleOptions(bool fromFile)
{
    // Gives the bracketed ending of a help text: " (el delta del fichero)" when fromFile is set,
    // and otherwise the number, so that 10 gives " (10)". The number passes through a float, which
    // holds whole numbers exactly up to 16,777,216.
    const auto fileOr = [fromFile](std::string_view fromTheFile, float value) {
        return fromFile ? " (" + std::string(fromTheFile) + ")" : Default(value);
    };
    // Both commands get the same five options in the same order. They differ in the bracketed
    // endings and in one phrase about the total of iterations, and none of them is required.
    return {
        { option::kRadius, {}, "R",
            "radio inicial de vecindad, " + HelpRange(kRadiusRange)
                + fileOr("el delta del fichero", kTrain.radius) },
        { option::kLearningRate, {}, "F",
            "ritmo inicial de aprendizaje, " + HelpRange(kLearningRateRange)
                + fileOr("el epsilon del fichero", kTrain.learningRate) },
        { option::kIterations, {}, "N",
            std::string(fromFile ? "iteraciones hasta finalizar, "
                                 : "iteraciones hasta finalizar el entrenamiento, ")
                + HelpRange(kIterationsRange)
                + fileOr("las de eps del fichero + 20", kTrain.totalIterations) },
        { option::kDeltaIterations, {}, "N",
            "iteraciones hasta alcanzar delta = " + ShortestText(kMinDelta) + ", "
                + HelpRange(kIterationsRange) + fileOr("las del fichero", kTrain.deltaIterations) },
        { option::kEpsilonIterations, {}, "N",
            "iteraciones hasta alcanzar eps = " + ShortestText(kMinEpsilon) + ", "
                + HelpRange(kIterationsRange)
                + fileOr("las del fichero", kTrain.epsilonIterations) },
    };
}

// The name of the display that takes a value of render, "recall".
std::string DisplayTaking(DisplayParameter parameter)
{
    // Takes the first match in table order, so if two named displays took the same parameter, the
    // help would mention the earlier one. A display without a name is passed over, as in
    // RenderedDisplays.
    for (const DisplayRow& display : Displays()) {
        if (display.parameter == parameter && !display.name.empty()) {
            return std::string(display.name);
        }
    }
    // With no match the name is empty and the help in RenderSyntax would begin with ": ". Each
    // parameter asked for there therefore needs a named display in the table.
    return {};
}

} // namespace

// Both ends go through ShortestText, as Default does, so a range and the default that follows it
// are written in the same number format.
std::string HelpRange(NumberRange range)
{
    return "de " + ShortestText(range.low) + " a " + ShortestText(range.high);
}

// The type of the range constant picks the overload. Whole numbers need no ShortestText, since
// std::to_string gives an integer without decimals.
std::string HelpRange(IntegerRange range)
{
    return "de " + std::to_string(range.low) + " a " + std::to_string(range.high);
}

// The names, "a, b o c".
std::string ListOf(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name gets no separator, the last gets " o " and those between get ", ". The
        // test for the first comes before the test for the last because a single name is both, and
        // would otherwise read " o a". Two names give "a o b", and an empty list gives an empty
        // string.
        list += (i == 0 ? "" : i + 1 == names.size() ? " o " : ", ") + names[i];
    }
    return list;
}

// Keeps the order of the table. PaletteOption shows the first row in brackets, where other options
// show their default, so moving rows changes that text as well.
std::string PaletteNames(bool withHelp)
{
    std::vector<std::string> names;
    for (const PaletteRow& palette : Palettes()) {
        names.push_back(std::string(palette.name)
            + (withHelp ? " (" + std::string(palette.help) + ")" : std::string()));
    }
    return ListOf(names);
}

std::string RenderedDisplays(bool withHelp)
{
    std::vector<std::string> names;
    for (const DisplayRow& display : Displays()) {
        // A row with an empty name cannot be asked for by name, so it stays out of the list; left
        // in, it would show as a gap between two commas.
        if (!display.name.empty()) {
            names.push_back(std::string(display.name)
                + (withHelp ? " (" + std::string(display.help) + ")" : std::string()));
        }
    }
    return ListOf(names);
}

// Built by a lambda because the schedule options arrive as a vector that has to go in the middle
// of the list. The lambda runs once, and C++ makes that first initialisation safe when threads
// call at the same time.
const CommandSyntax& TrainSyntax()
{
    static const CommandSyntax syntax = [] {
        // The summary is a string literal, so the view kept of it stays valid. The empty braces
        // are the options, which the calls below append in the order the list will keep.
        CommandSyntax train { order::kTrain, { "PATRONES" }, {},
            "Entrena un mapa a partir de pesos aleatorios y graba sus pesos." };
        train.options.push_back(Output("PESOS", "fichero de pesos que se graba"));
        // The range applies to each direction separately, while the default is written in the form
        // the option takes: 12 by 8 neurons would read "(12x8)".
        train.options.push_back({ option::kMap, {}, "XxY",
            "neuronas en las direcciones X e Y, " + HelpRange(kNeuronsRange) + " cada una ("
                + std::to_string(kTrain.neuronsX) + "x" + std::to_string(kTrain.neuronsY) + ")" });
        // With false, the endings are the numbers of kTrain.
        for (const OptionSyntax& schedule : ScheduleOptions(false)) {
            train.options.push_back(schedule);
        }
        train.options.push_back({ option::kLower, {}, "F",
            "límite inferior de los pesos aleatorios, " + HelpRange(kLowerLimitRange)
                + Default(kTrain.lowerLimit) });
        train.options.push_back({ option::kUpper, {}, "F",
            "límite superior de los pesos aleatorios, " + HelpRange(kUpperLimitRange)
                + Default(kTrain.upperLimit) });
        train.options.push_back(kSeedOption);
        train.options.push_back(kCurveOption);
        train.options.push_back(kReportOption);
        // No short name and no value name, so this one is a switch too.
        train.options.push_back({ option::kSnapshot, {}, {},
            "graba también los pesos aleatorios, antes de normalizarlos, junto a PATRONES con la "
            "extensión numerada" });
        return train;
    }();
    return syntax;
}

// Built like TrainSyntax, but it takes a weight file as a second argument. It offers no map size,
// no limits for random weights and no snapshot, since the training goes on from the map in that
// file.
const CommandSyntax& ContinueSyntax()
{
    static const CommandSyntax syntax = [] {
        CommandSyntax resume { order::kContinue, { "PATRONES", "PESOS" }, {},
            "Continúa el entrenamiento de un mapa entrenado y graba sus pesos." };
        resume.options.push_back(Output("SALIDA", "fichero de pesos que se graba"));
        // With true, the endings say which value of the weight file stands in for a missing
        // option, because the number is not known until that file is read.
        for (const OptionSyntax& schedule : ScheduleOptions(true)) {
            resume.options.push_back(schedule);
        }
        resume.options.push_back(kSeedOption);
        resume.options.push_back(kCurveOption);
        resume.options.push_back(kReportOption);
        return resume;
    }();
    return syntax;
}

// The command name is a literal here, whereas train and continue take theirs from order::, so
// renaming the command means editing this text.
const CommandSyntax& WinnersSyntax()
{
    static const CommandSyntax syntax { "winners", { "PATRONES", "PESOS" },
        { { option::kLabels, {}, "FICHERO",
              "fichero de etiquetas (NÚMERO<TAB>NOMBRE por línea): añade el nombre de cada "
              "patrón" },
            kJsonOption },
        "Muestra, para cada patrón, su tipo y la neurona ganadora." };
    return syntax;
}

// Takes the weights alone: the U value compares neurons with each other, so there is no pattern
// file among the arguments.
const CommandSyntax& UMatrixSyntax()
{
    static const CommandSyntax syntax { "umatrix", { "PESOS" }, { kJsonOption },
        "Muestra, para cada neurona, su valor U: la distancia media entre sus pesos y los de sus "
        "vecinas de izquierda, derecha, arriba y abajo." };
    return syntax;
}

// Patterns come before weights, the order that all the commands taking both files keep. The
// arguments are positional, so swapping the names here would mislead the user about which file is
// which.
const CommandSyntax& HitsSyntax()
{
    static const CommandSyntax syntax { "hits", { "PATRONES", "PESOS" }, { kJsonOption },
        "Muestra, para cada neurona, cuántos patrones gana." };
    return syntax;
}

// The discrimination entry brings its range and default with it, so they match what render says
// about the same factor.
const CommandSyntax& ActivitySyntax()
{
    static const CommandSyntax syntax { "activity", { "PATRONES", "PESOS" },
        { kDiscriminationOption, kJsonOption },
        "Muestra, para cada neurona, el patrón más cercano y el que no distingue de él, con las "
        "distancias mínima y máxima." };
    return syntax;
}

// Its two measures are explained in the summary, as the command has no option besides the JSON
// switch.
const CommandSyntax& QualitySyntax()
{
    static const CommandSyntax syntax {
        "quality", { "PATRONES", "PESOS" }, { kJsonOption },
        "Muestra el error de cuantificación (distancia media de cada patrón a su ganadora) y el "
        "error topográfico (fracción de patrones cuyas dos neuronas más cercanas no son vecinas)."
    };
    return syntax;
}

// The output file is the second positional argument here and not an Output option, which is why
// the option list is empty. Positional arguments are all required, so it still cannot be left out.
const CommandSyntax& ExportSyntax()
{
    static const CommandSyntax syntax { "export", { "PESOS", "SALIDA" }, {},
        "Graba los pesos de un mapa como patrones de entrada, un patrón por neurona." };
    return syntax;
}

// The summary is composed when first needed, so the displays it lists follow the display table.
const CommandSyntax& RenderSyntax()
{
    // CommandSyntax keeps a view of the summary, so the composed string must be static as well; a
    // temporary would leave the view dangling. It is declared before syntax, hence built before it
    // and destroyed after it.
    static const std::string summary = "Dibuja una presentación del mapa como la ventana. "
                                       "PRESENTACION es "
        + RenderedDisplays(true) + ".";
    // Options that serve one display open with its name, looked up by DisplayTaking. The default
    // pattern is read from a default DisplayChoice and the default size from the logical width and
    // height, so these texts follow the values in the code.
    static const CommandSyntax syntax { "render", { "PRESENTACION", "PATRONES", "PESOS" },
        {
            Output("FICHERO", "imagen que se graba: .png, .svg o .pdf"),
            { option::kPattern, {}, "N",
                DisplayTaking(DisplayParameter::Pattern) + ": el patrón que se presenta, desde 1 ("
                    + std::to_string(DisplayChoice {}.pattern) + ")" },
            { option::kDiscrimination, {}, "F",
                DisplayTaking(DisplayParameter::Discrimination) + ": "
                    + kDiscriminationOption.help },
            { option::kPositive, {}, "F",
                DisplayTaking(DisplayParameter::Saturation) + ": saturación positiva, "
                    + HelpRange(kPositiveSaturationRange)
                    + Default(kSaturationDefaults.positiveSaturation) },
            { option::kNegative, {}, "F",
                DisplayTaking(DisplayParameter::Saturation) + ": saturación negativa, "
                    + HelpRange(kNegativeSaturationRange)
                    + Default(kSaturationDefaults.negativeSaturation) },
            { option::kPrint, {}, {}, "con los colores y las tramas de la impresión" },
            PaletteOption(),
            { option::kSize, {}, "WxH",
                "tamaño en píxeles de una imagen PNG (" + std::to_string(kLogicalWidth) + "x"
                    + std::to_string(kLogicalHeight) + ")" },
        },
        summary };
    return syntax;
}

// The curve and the labels are inputs here, so "-" means standard input. With train and continue
// the same curve option writes a file, and "-" means standard output.
const CommandSyntax& ReportSyntax()
{
    static const CommandSyntax syntax { "report", { "PATRONES", "PESOS" },
        {
            Output("INFORME.pdf", "informe que se graba, en PDF"),
            { option::kCurve, {}, "FICHERO.csv",
                "la curva de aprendizaje que grabó train o continue con --curve (- para la entrada "
                "estándar)" },
            { option::kLabels, {}, "FICHERO",
                "los nombres de los patrones, de un fichero de etiquetas (- para la entrada "
                "estándar)" },
            PaletteOption(),
        },
        "Graba el informe de la práctica: los ficheros, el mapa, su calendario, sus errores y la "
        "curva de aprendizaje en la primera página; después todos los patrones, la actividad "
        "máxima, el análisis de pesos, la matriz U y el mapa de aciertos, una página cada uno." };
    return syntax;
}

// Some options exclude or require each other: the seed needs a sample, for instance. CommandSyntax
// has no field for such rules; ReadOptions checks them after the parsing, so a new option may need
// a change there too.
const CommandSyntax& ImportSyntax()
{
    // The syntax keeps a view of it.
    static const std::string kImportSummary =
        "Importa la tabla de una hoja de cálculo (CSV o TSV con cabecera) como patrones: cada "
        "columna numérica es un componente, escalado; las celdas vacías, NA, NaN o ? faltan. Lee "
        "tablas de hasta "
        + std::to_string(kMaxTableMebibytes) + " MiB, de un fichero o de la entrada estándar (-).";
    // The seed has its own entry instead of kSeedOption because without it the sample uses the
    // fixed seed of a default RowLimit, not the clock. ReadOptions falls back on that same value,
    // which keeps help and behaviour in step.
    static const CommandSyntax syntax { "import", { "TABLA.csv" },
        {
            Output("PATRONES.in",
                "fichero de patrones que se graba; junto a él, PATRONES_labels.txt con los "
                "nombres y PATRONES_escala.csv con la escala"),
            { option::kType, {}, "COLUMNA",
                "la columna (nombre o número desde 1) que da el tipo de cada patrón, hasta 7 "
                "valores distintos: A a G por orden de aparición (sin ella, todos A)" },
            { option::kName, {}, "COLUMNA",
                "la columna que da el nombre de cada patrón (por omisión, una primera columna "
                "de cabecera vacía, como las escriben R y pandas)" },
            { option::kIgnore, {}, "C1,C2",
                "columnas que no se importan; las demás son componentes y han de ser numéricas" },
            { option::kScale, {}, "MÉTODO",
                "range (de 0 a 1, por omisión), zscore (media 0 y desviación típica 1) o none" },
            { option::kScalingFrom, {}, "ESCALA.csv",
                "la escala que grabó otra importación, para un conjunto de prueba, con la letra "
                "de cada tipo: un tipo que no tenga se rechaza" },
            { option::kNewTypes, {}, {},
                "con " + std::string(option::kScalingFrom)
                    + ", admite los tipos que no tiene el fichero de escala y les da las letras "
                      "que quedan libres" },
            { option::kEncoding, {}, "CODIFICACIÓN",
                "la de la tabla: auto (por omisión: UTF-8 con o sin BOM, UTF-16 con BOM o, si "
                "no, Windows-1252, la de Excel y LibreOffice en español), utf-8, windows-1252 o "
                "utf-16; lo que se graba va siempre en UTF-8" },
            { option::kDelimiter, {}, ",|;|tab",
                "el separador de los campos (por omisión, el que se encuentra)" },
            { option::kDecimalComma, {}, {},
                "los números llevan coma decimal (se encuentra sola con el separador ;)" },
            { option::kSample, {}, "N",
                "una muestra al azar de N filas, " + HelpRange(kImportRowsRange)
                    + ", en el orden del fichero y con la parte de cada tipo" },
            { option::kSeed, {}, "S",
                "semilla " + std::to_string(kSeedRange.low) + " a "
                    + std::to_string(kSeedRange.high) + " de la muestra ("
                    + std::to_string(RowLimit {}.seed) + ")" },
            { option::kFirst, {}, "N", "las N primeras filas, " + HelpRange(kImportRowsRange) },
            { option::kQuiet, {}, {}, "no muestra lo que se ha encontrado" },
            kJsonOption,
        },
        kImportSummary };
    return syntax;
}

} // namespace nalvor
