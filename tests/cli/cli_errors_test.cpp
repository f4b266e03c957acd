// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

namespace nalvor::test {
namespace {

// Runs the program with a table of wrong inputs and checks the exit code, the message and that
// existing output files keep their contents. The first test writes damaged or unsuitable files,
// replaces placeholders in the words of each case with real paths, and runs the cases in turn.
// Failures over files give code 1, and wrong words give code 2 together with the usage text. The
// second test covers outputs that did not exist before. This text fills the outputs beforehand, so
// that truncating or replacing them shows.
constexpr std::string_view kUntouched = "contenido anterior\n";

struct ErrorCase
{
    const char* name;
    std::vector<std::string> words; // "{pat}", "{w}", "{out}", "{png}" stand for the files below
    int exitCode;
    // A part of the error output, not the whole: the text around it, such as the usage lines, may
    // change freely.
    const char* message;
};

using CliErrors = CliProgramTest;

TEST_F(CliErrors, FailuresGiveTheirCodeAndMessageAndLeaveTheOutputAlone)
{
    const std::string weights = TrainedColours("colores.w");
    // Each file is meant to fail for one reason. The 21 in ancho.w is over the largest map side,
    // 20, and as no weights follow, that refusal must come before they are read. tres.w is
    // complete, with 2 x 2 x 2 = 8 weights, but its inputs have two components where the patterns
    // have three. enorme.w is complete too, and its counts of 1e300 do not fit a float.
    WriteText("ancho.in", "13 1 1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    WriteText("ancho.w", "21 10 3 1 0.1 1 10 0.4 0 0\n");
    WriteText("tres.w", "2 2 2 1 0.1 1 10 0.4 0 0\n0 0 0 0\n0 0 0 0\n");
    WriteText("enorme.w", "1 1 3 1 0.1 1 10 0.4 1e300 1e300\n0 0 0\n");
    WriteText("vacio.in", "0 0 3\n");

    // Names without a placeholder are passed as written, so the program must run in the folder
    // where WriteText puts its files. Limits are tested just outside where that is possible: 1.01
    // for a maximum of 1, -16 for a minimum of -15, pattern 25 of 24. The -16 must also be taken
    // as a value and not as an option. /dev/zero has no end, so the reader has to give up on the
    // contents instead of waiting for the end of the file.
    const ErrorCase cases[] = {
        { "missing patterns", { "train", "falta.in", "-o", "{out}" }, 1,
            "falta.in: El fichero de datos no existe" },
        { "refused patterns", { "train", "ancho.in", "-o", "{out}" }, 1,
            "ancho.in: Excesivas componentes de entrada para mapas" },
        { "missing weights", { "winners", "{pat}", "falta.w" }, 1,
            "falta.w: El fichero de pesos no existe" },
        { "refused weights", { "continue", "{pat}", "ancho.w", "-o", "{out}" }, 1,
            "ancho.w: La dimensión del mapa supera los límites" },
        { "endless patterns", { "winners", "/dev/zero", "{w}" }, 1,
            "/dev/zero: El fichero de datos está incompleto o dañado" },
        { "patterns without components", { "train", "vacio.in", "-o", "{out}" }, 1,
            "vacio.in: El fichero de datos está incompleto o dañado" },
        { "counts beyond a float", { "continue", "{pat}", "enorme.w", "-o", "{out}" }, 1,
            "enorme.w: --delta-iterations: 3.4028235e+38 (del fichero de pesos) fuera de "
            "límites" },
        { "other input shape", { "activity", "{pat}", "tres.w" }, 1,
            "tres.w: los pesos son para entradas de 2x1 y los patrones tienen 3x1" },
        { "unwritable export", { "export", "{w}", "no/hay/carpeta.inp" }, 1,
            "no/hay/carpeta.inp: No se pueden grabar los pesos del mapa" },
        { "radius too large", { "train", "{pat}", "--radius", "25", "-o", "{out}" }, 2,
            "--radius: 25 fuera de límites; introduzca un número entre 1 y 20" },
        { "map too large", { "train", "{pat}", "--map", "21x4", "-o", "{out}" }, 2,
            "--map: 21x4 fuera de límites; cada lado ha de ser un entero entre 1 y 20" },
        { "not a number", { "train", "{pat}", "--learning-rate", "0,3", "-o", "{out}" }, 2,
            "--learning-rate: «0,3» no es un número" },
        { "discrimination", { "activity", "{pat}", "{w}", "--discrimination", "1.01" }, 2,
            "--discrimination: 1.01 fuera de límites; introduzca un número entre 0 y 1" },
        { "saturation",
            { "render", "analysis", "{pat}", "{w}", "--negative", "-16", "-o", "{png}" }, 2,
            "--negative: -16 fuera de límites; introduzca un número entre -15 y 0" },
        { "pattern beyond the file",
            { "render", "recall", "{pat}", "{w}", "--pattern", "25", "-o", "{png}" }, 2,
            "--pattern: 25 fuera de límites; introduzca un entero entre 1 y 24" },
        { "option of another display",
            { "render", "training", "{pat}", "{w}", "--pattern", "2", "-o", "{png}" }, 2,
            "--pattern no vale para training" },
        { "unknown display", { "render", "mapa", "{pat}", "{w}", "-o", "{png}" }, 2,
            "presentación desconocida: mapa" },
        { "render without weights", { "render", "training", "{pat}", "falta.w", "-o", "{png}" }, 1,
            "falta.w: El fichero de pesos no existe" },
        { "render into no folder", { "render", "training", "{pat}", "{w}", "-o", "no/hay.png" }, 1,
            "no/hay.png: No se puede grabar la imagen" },
        { "image format", { "render", "training", "{pat}", "{w}", "-o", "{out}" }, 2,
            "la extensión ha de ser .png, .svg o .pdf" },
        { "no output", { "train", "{pat}" }, 2, "falta -o, --output PESOS" },
        { "missing argument", { "quality", "{pat}" }, 2, "falta PESOS" },
        { "unknown option", { "winners", "{pat}", "{w}", "--csv" }, 2,
            "opción desconocida: --csv" },
        { "unknown subcommand", { "entrena" }, 2, "orden desconocida: entrena" },
        { "no subcommand", {}, 2, "falta la orden" },
    };
    // The .dat extension suits the weights, whose name is free, and also serves the image format
    // case, where it must be refused. Cases that should fail for another reason write to the .png.
    const std::string out = WriteText("salida.dat", kUntouched);
    const std::string png = WriteText("salida.png", kUntouched);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words;
        for (const std::string& word : c.words) {
            // A placeholder is replaced when it is the whole word; one inside a longer word would
            // reach the program unchanged.
            words.push_back(word == "{pat}" ? PathOf("colores.in")
                    : word == "{w}"         ? weights
                    : word == "{out}"       ? out
                    : word == "{png}"       ? png
                                            : word);
        }
        const CliRun run = Run(words);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Nothing may be printed before the failure, since a script reading standard output would
        // take it for a result.
        EXPECT_EQ(run.out, "");
        // The usage text is required for wrong words; for file errors its absence is not checked.
        if (c.exitCode == 2) {
            EXPECT_NE(run.err.find("Uso: nalvor-cli"), std::string::npos) << run.err;
        }
        // Both files are checked after each case, including those that name neither, so the first
        // case to alter one is identified by its trace.
        EXPECT_EQ(ReadText(out), kUntouched);
        EXPECT_EQ(ReadText(png), kUntouched);
    }
}

// Here the outputs do not exist beforehand, so an empty file left by a failed run would show. The
// first run fails on its words and the second on its missing patterns, and because the second asks
// for --snapshot, falta.0 is looked for as well.
TEST_F(CliErrors, AFailedRunCreatesNoFile)
{
    const CliRun run = Run({ "train", Sample("colores.in"), "--upper", "1", "-o", PathOf("x.w") });
    EXPECT_EQ(run.exitCode, 2);
    const CliRun missing = Run({ "train", PathOf("falta.in"), "--snapshot", "-o", PathOf("y.w") });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.w")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("y.w")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("falta.0")));
}

} // namespace
} // namespace nalvor::test
