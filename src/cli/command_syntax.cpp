// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_syntax.h"

#include "display/display_table.h"

#include <cstddef>

namespace nalvor {

namespace {

OptionSyntax Output(std::string_view valueName, std::string_view help)
{
    return { option::kOutput, "-o", valueName, help, true };
}

const OptionSyntax kSeedOption { option::kSeed, {}, "N",
    "semilla 0 a 65535 del generador en lugar del reloj; la misma semilla da el mismo mapa" };
const OptionSyntax kCurveOption { option::kCurve, {}, "FICHERO.csv",
    "graba la curva de aprendizaje, una fila por iteración con epsilon, delta, el mayor cambio de "
    "los pesos y los errores del mapa tal como lo guarda un fichero de pesos (- para la salida "
    "estándar)" };
const OptionSyntax kJsonOption { option::kJson, {}, {},
    "un documento JSON en la salida estándar en lugar de la tabla" };
const OptionSyntax kDiscriminationOption { option::kDiscrimination, {}, "F",
    "factor discriminador, de 0 a 1 (0.125)" };

std::vector<OptionSyntax> ScheduleOptions(bool fromFile)
{
    return {
        { option::kRadius, {}, "R",
            fromFile ? "radio inicial de vecindad, de 1 a 20 (el delta del fichero)"
                     : "radio inicial de vecindad, de 1 a 20 (10)" },
        { option::kLearningRate, {}, "F",
            fromFile ? "ritmo inicial de aprendizaje, de 0.01 a 0.99 (el epsilon del fichero)"
                     : "ritmo inicial de aprendizaje, de 0.01 a 0.99 (0.4)" },
        { option::kIterations, {}, "N",
            fromFile ? "iteraciones hasta finalizar, de 1 a 1000 (las de eps del fichero + 20)"
                     : "iteraciones hasta finalizar el entrenamiento, de 1 a 1000 (220)" },
        { option::kDeltaIterations, {}, "N",
            fromFile ? "iteraciones hasta alcanzar delta = 1, de 1 a 1000 (las del fichero)"
                     : "iteraciones hasta alcanzar delta = 1, de 1 a 1000 (200)" },
        { option::kEpsilonIterations, {}, "N",
            fromFile ? "iteraciones hasta alcanzar eps = 0.01, de 1 a 1000 (las del fichero)"
                     : "iteraciones hasta alcanzar eps = 0.01, de 1 a 1000 (200)" },
    };
}

} // namespace

std::string RenderedDisplays(bool withHelp)
{
    std::vector<std::string> names;
    for (const DisplayRow& display : Displays()) {
        if (!display.name.empty()) {
            names.push_back(std::string(display.name)
                + (withHelp ? " (" + std::string(display.help) + ")" : std::string()));
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == names.size() ? " o " : ", ") + names[i];
    }
    return list;
}

const CommandSyntax& TrainSyntax()
{
    static const CommandSyntax syntax = [] {
        CommandSyntax train { "train", { "PATRONES" }, {},
            "Entrena un mapa a partir de pesos aleatorios y graba sus pesos." };
        train.options.push_back(Output("PESOS", "fichero de pesos que se graba"));
        train.options.push_back({ option::kMap, {}, "XxY",
            "neuronas en las direcciones X e Y, de 1 a 20 cada una (10x10)" });
        for (const OptionSyntax& schedule : ScheduleOptions(false)) {
            train.options.push_back(schedule);
        }
        train.options.push_back({ option::kLower, {}, "F",
            "límite inferior de los pesos aleatorios, de -0.99 a 0 (-0.05)" });
        train.options.push_back({ option::kUpper, {}, "F",
            "límite superior de los pesos aleatorios, de 0 a 0.99 (0.05)" });
        train.options.push_back(kSeedOption);
        train.options.push_back(kCurveOption);
        train.options.push_back({ option::kSnapshot, {}, {},
            "graba también los pesos aleatorios, antes de normalizarlos, junto a PATRONES con la "
            "extensión numerada" });
        return train;
    }();
    return syntax;
}

const CommandSyntax& ContinueSyntax()
{
    static const CommandSyntax syntax = [] {
        CommandSyntax resume { "continue", { "PATRONES", "PESOS" }, {},
            "Continúa el entrenamiento de un mapa entrenado y graba sus pesos." };
        resume.options.push_back(Output("SALIDA", "fichero de pesos que se graba"));
        for (const OptionSyntax& schedule : ScheduleOptions(true)) {
            resume.options.push_back(schedule);
        }
        resume.options.push_back(kSeedOption);
        resume.options.push_back(kCurveOption);
        return resume;
    }();
    return syntax;
}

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

const CommandSyntax& UMatrixSyntax()
{
    static const CommandSyntax syntax { "umatrix", { "PESOS" }, { kJsonOption },
        "Muestra, para cada neurona, su valor U: la distancia media entre sus pesos y los de sus "
        "vecinas de izquierda, derecha, arriba y abajo." };
    return syntax;
}

const CommandSyntax& HitsSyntax()
{
    static const CommandSyntax syntax { "hits", { "PATRONES", "PESOS" }, { kJsonOption },
        "Muestra, para cada neurona, cuántos patrones gana." };
    return syntax;
}

const CommandSyntax& ActivitySyntax()
{
    static const CommandSyntax syntax { "activity", { "PATRONES", "PESOS" },
        { kDiscriminationOption, kJsonOption },
        "Muestra, para cada neurona, el patrón más cercano y el que no distingue de él, con las "
        "distancias mínima y máxima." };
    return syntax;
}

const CommandSyntax& QualitySyntax()
{
    static const CommandSyntax syntax {
        "quality", { "PATRONES", "PESOS" }, { kJsonOption },
        "Muestra el error de cuantificación (distancia media de cada patrón a su ganadora) y el "
        "error topográfico (fracción de patrones cuyas dos neuronas más cercanas no son vecinas)."
    };
    return syntax;
}

const CommandSyntax& ExportSyntax()
{
    static const CommandSyntax syntax { "export", { "PESOS", "SALIDA" }, {},
        "Graba los pesos de un mapa como patrones de entrada, un patrón por neurona." };
    return syntax;
}

const CommandSyntax& RenderSyntax()
{
    static const std::string summary = "Dibuja una presentación del mapa como la ventana. "
                                       "PRESENTACION es "
        + RenderedDisplays(true) + ".";
    static const CommandSyntax syntax { "render", { "PRESENTACION", "PATRONES", "PESOS" },
        {
            Output("FICHERO", "imagen que se graba: .png, .svg o .pdf"),
            { option::kPattern, {}, "N", "recall: el patrón que se presenta, desde 1 (1)" },
            { option::kDiscrimination, {}, "F",
                "activity: factor discriminador, de 0 a 1 (0.125)" },
            { option::kPositive, {}, "F", "analysis: saturación positiva, de 0 a 15 (5)" },
            { option::kNegative, {}, "F", "analysis: saturación negativa, de -15 a 0 (-5)" },
            { option::kPrint, {}, {}, "con los colores y las tramas de la impresión" },
            { option::kSize, {}, "WxH", "tamaño en píxeles de una imagen PNG (640x480)" },
        },
        summary };
    return syntax;
}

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
        },
        "Graba el informe de la práctica: los ficheros, el mapa, su calendario, sus errores y la "
        "curva de aprendizaje en la primera página; después todos los patrones, la actividad "
        "máxima, el análisis de pesos, la matriz U y el mapa de aciertos, una página cada uno." };
    return syntax;
}

} // namespace nalvor
