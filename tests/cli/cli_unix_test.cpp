// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <sstream>

namespace nalvor::test {
namespace {

namespace fs = std::filesystem;

using CliStreams = CliProgramTest;

// These tests vary what the program's standard streams are and who runs it, then compare output,
// messages and exit codes to the letter. A CliSetup describes the surroundings: text on standard
// input, a full device, a closed pipe, closed streams or an unprivileged user; WithInput builds
// the plain case that only supplies input. Expected failures give 1 when a file or stream is at
// fault and 2 when the command line is refused. The last two tests use ordinary runs to check the
// help, joined short options and JSON numbers.
CliSetup WithInput(const std::string& input)
{
    CliSetup setup;
    setup.input = input;
    return setup;
}

TEST_F(CliStreams, DashReadsStandardInputAndWritesStandardOutput)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    const std::string patternText = ReadText(patterns);
    const std::string weightText = ReadText(weights);

    // The run on named files is the reference. Feeding the same bytes through standard input,
    // first as patterns and then as weights, must print the same table.
    const CliRun fromFiles = Run({ "winners", patterns, weights });
    const CliRun patternsIn = Run({ "winners", "-", weights }, WithInput(patternText));
    const CliRun weightsIn = Run({ "winners", patterns, "-" }, WithInput(weightText));
    ASSERT_EQ(fromFiles.exitCode, 0) << fromFiles.err;
    EXPECT_EQ(patternsIn.out, fromFiles.out) << patternsIn.err;
    EXPECT_EQ(weightsIn.out, fromFiles.out) << weightsIn.err;

    const CliRun trained =
        Run({ "train", "-", "--seed", "1234", "-o", "-" }, WithInput(patternText));
    EXPECT_EQ(trained.exitCode, 0);
    // This holds only while TrainedColours trains with seed 1234 and the default options; changing
    // the helper means changing this order too.
    EXPECT_EQ(trained.out, weightText);
    EXPECT_EQ(trained.err, "");

    ASSERT_EQ(Run({ "export", weights, PathOf("colores.inp") }).exitCode, 0);
    const CliRun exported = Run({ "export", "-", "-" }, WithInput(weightText));
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, ReadText(PathOf("colores.inp")));

    // The header announces one pattern of two components, and the second component is no number.
    // In the message the words for standard input stand where a file name would be.
    const CliRun damaged = Run({ "winners", "-", weights }, WithInput("2 1 1\n0.5 x 0\n"));
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.err,
        "nalvor-cli: entrada estándar: El fichero de datos está incompleto o dañado: línea 2, "
        "«x»\n");

    // One stream cannot supply both files, so the order is refused as a usage error.
    const CliRun twice = Run({ "quality", "-", "-" }, WithInput(patternText));
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("sólo uno de PATRONES y PESOS puede ser «-»"), std::string::npos);
    // The snapshot is named after the pattern file, and standard input has no name. The check for
    // -.0 further down makes sure that the dash was not used as one.
    const CliRun snapshot =
        Run({ "train", "-", "--snapshot", "-o", "m.w" }, WithInput(patternText));
    EXPECT_EQ(snapshot.exitCode, 2);
    EXPECT_NE(snapshot.err.find("--snapshot necesita un fichero de patrones con nombre"),
        std::string::npos);
    // Weights and curve would be mixed on one stream. The refusal has to come before any output,
    // hence the empty standard output.
    const CliRun bothOut = Run({ "continue", patterns, weights, "--delta-iterations", "5",
        "--epsilon-iterations", "5", "-o", "-", "--curve", "-" });
    EXPECT_EQ(bothOut.exitCode, 2);
    EXPECT_NE(bothOut.err.find("sólo uno de -o y --curve puede ser «-»"), std::string::npos);
    EXPECT_EQ(bothOut.out, "");
    EXPECT_FALSE(fs::exists(PathOf("-.0")));
    EXPECT_FALSE(fs::exists(PathOf("m.w")));
}

TEST_F(CliStreams, AFailedWriteToStandardOutputFailsAndAClosedPipeIsQuiet)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    // One order for each kind of output: table, JSON, weights, patterns and report. Each must
    // notice a failed write by itself.
    const std::vector<std::vector<std::string>> commands = {
        { "winners", patterns, weights },
        { "quality", patterns, weights, "--json" },
        { "train", patterns, "--seed", "3", "-o", "-" },
        { "export", weights, "-" },
        { "report", patterns, weights, "-o", "-" },
    };
    CliSetup full;
    full.output = CliSetup::Output::File;
    // A Linux device on which every write fails for lack of space, so the error appears without
    // filling a disk.
    full.outputFile = "/dev/full";
    CliSetup closedPipe;
    // Here the reader has gone away, as when a pager is left early. That counts as a normal end:
    // exit code 0 and no message.
    closedPipe.output = CliSetup::Output::ClosedPipe;
    for (const std::vector<std::string>& words : commands) {
        SCOPED_TRACE(words.front());
        const CliRun onFullDevice = Run(words, full);
        EXPECT_EQ(onFullDevice.exitCode, 1);
        EXPECT_EQ(onFullDevice.err,
            "nalvor-cli: no se puede escribir en la salida estándar: No queda espacio en el "
            "dispositivo\n");
        const CliRun intoClosedPipe = Run(words, closedPipe);
        EXPECT_EQ(intoClosedPipe.exitCode, 0);
        EXPECT_EQ(intoClosedPipe.err, "");
    }
}

TEST_F(CliStreams, AClosedStandardStreamIsSaidClosedAndTakesNoFileInItsPlace)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    CliSetup noInput;
    noInput.inputClosed = true;
    CliSetup noOutput;
    noOutput.output = CliSetup::Output::Closed;
    const std::string inputClosed =
        "nalvor-cli: no se puede leer la entrada estándar: está cerrada\n";
    const std::string outputClosed =
        "nalvor-cli: no se puede escribir en la salida estándar: está cerrada\n";
    // setup and message are references, so the setups and texts declared above must outlive the
    // array of cases.
    struct Case
    {
        std::vector<std::string> words;
        const CliSetup& setup;
        const std::string& message;
    };
    // Five orders read from a closed input and three write to a closed output. Winners without a
    // dash belongs to the latter, because its table goes to standard output by default.
    const Case cases[] = {
        { { "train", "-", "--seed", "3", "-o", "m.w" }, noInput, inputClosed },
        { { "winners", patterns, "-" }, noInput, inputClosed },
        { { "winners", patterns, weights, "--labels", "-" }, noInput, inputClosed },
        { { "sweep-merge", "-" }, noInput, inputClosed },
        { { "import", "-", "-o", "m.in" }, noInput, inputClosed },
        { { "export", weights, "-" }, noOutput, outputClosed },
        { { "winners", patterns, weights }, noOutput, outputClosed },
        { { "train", patterns, "--seed", "3", "-o", "-" }, noOutput, outputClosed },
    };
    for (const Case& c : cases) {
        // The first word alone would not tell the cases apart, since winners and train appear more
        // than once.
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        const CliRun run = Run(c.words, c.setup);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.message);
    }
    // With the input closed, neither the training nor the import may leave its output file behind.
    EXPECT_FALSE(fs::exists(PathOf("m.w")));
    EXPECT_FALSE(fs::exists(PathOf("m.in")));

    // A file opened where a closed stream was must neither be read as the input nor get the
    // output or the messages: the same training writes the same bytes.
    CliSetup none = noOutput;
    // Starting from a copy of noOutput, this closes all three streams. On Unix a newly opened file
    // gets the lowest free descriptor, so without precautions the first files opened here would
    // become descriptors 0, 1 and 2.
    none.inputClosed = true;
    none.errorClosed = true;
    // Both runs share seed and iterations and differ only in their output names, so any difference
    // in the files comes from the closed streams.
    const std::vector<std::string> training { "train", patterns, "--seed", "1234", "--iterations",
        "40", "-o" };
    std::vector<std::string> open = training;
    open.insert(open.end(), { "abierto.w", "--curve", "abierto.txt" });
    std::vector<std::string> closed = training;
    closed.insert(closed.end(), { "cerrado.w", "--curve", "cerrado.txt" });
    ASSERT_EQ(Run(open).exitCode, 0);
    EXPECT_EQ(Run(closed, none).exitCode, 0);
    EXPECT_EQ(ReadText(PathOf("cerrado.w")), ReadText(PathOf("abierto.w")));
    EXPECT_EQ(ReadText(PathOf("cerrado.txt")), ReadText(PathOf("abierto.txt")));
}

TEST_F(CliStreams, FileErrorsTellTheSystemsReasonOrWhereReadingStopped)
{
    const std::string weights = TrainedColours("colores.w");
    fs::create_directory(PathOf("carpeta"));
    // The file has to be written before the folder loses its write permission below, since an
    // ordinary user could not create it afterwards.
    WriteText("carpeta/escribible.w", "anterior\n");
    fs::permissions(PathOf("carpeta/escribible.w"),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
            | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    // Readable and searchable but not writable: files inside can be reached, but none can be added
    // or replaced. The writable file in it shows that the folder's permission decides, not only
    // the file's own.
    fs::permissions(PathOf("carpeta"),
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
            | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // A decimal comma in the third line. The message must quote the whole word 0,5 and not stop at
    // the 0.
    WriteText("coma.in", "2 1 2\n0.1 0.2 0\n0,5 0.3 1\n");
    WriteText("corto.w", "2 2 2 1 0.1 1 10 0.4 0 0\n0 0 0\n");
    WriteText("vacio.in", "0 0 3\n");
    // A single number of 2002 characters, to show that the message quotes only its beginning,
    // followed by an ellipsis.
    WriteText("largo.in", "1 1 1 0." + std::string(2000, '5') + " 0\n");
    WriteText("ilegible.in", "1 1 1 0.5 0\n");
    fs::permissions(PathOf("ilegible.in"), fs::perms::none);
    WriteText("protegido.w", "anterior\n");
    // The owner may still read it, which lets the end of the test check that its content is
    // unchanged.
    fs::permissions(PathOf("protegido.w"), fs::perms::owner_read | fs::perms::group_read);
    const std::string patterns = PathOf("colores.in");
    struct Case
    {
        std::vector<std::string> words;
        const char* message;
    };
    // Each message has a fixed heading followed by the reason: the system's own text, or the line
    // and word where reading stopped. The heading stays the same when a file exists but is a
    // directory or unreadable, so the reason tells these apart. /dev/zero never ends and has no
    // newline, so its case also shows that reading a word is bounded; its zero bytes are shown as
    // question marks.
    const Case cases[] = {
        { { "winners", "falta.in", weights },
            "falta.in: El fichero de datos no existe: No existe el fichero o el directorio\n" },
        { { "winners", "carpeta", weights },
            "carpeta: El fichero de datos no existe: Es un directorio\n" },
        { { "winners", "ilegible.in", weights },
            "ilegible.in: El fichero de datos no existe: Permiso denegado\n" },
        { { "winners", patterns, "carpeta" },
            "carpeta: El fichero de pesos no existe: Es un directorio\n" },
        { { "export", weights, "no/hay.inp" },
            "no/hay.inp: No se pueden grabar los pesos del mapa: No existe el fichero o el "
            "directorio\n" },
        { { "export", weights, "protegido.w" },
            "protegido.w: No se pueden grabar los pesos del mapa: Permiso denegado\n" },
        { { "render", "training", patterns, weights, "-o", "carpeta/.png" },
            "carpeta/.png: No se puede grabar la imagen: no se puede escribir en la carpeta "
            "carpeta: Permiso denegado\n" },
        { { "export", weights, "carpeta/escribible.w" },
            "carpeta/escribible.w: No se pueden grabar los pesos del mapa: no se puede escribir "
            "en la carpeta carpeta: Permiso denegado\n" },
        { { "train", patterns, "--seed", "3", "-o", "carpeta/nuevo.w" },
            "carpeta/nuevo.w: No se pueden grabar los pesos del mapa: no se puede escribir en la "
            "carpeta carpeta: Permiso denegado\n" },
        { { "winners", "coma.in", weights },
            "coma.in: El fichero de datos está incompleto o dañado: línea 3, «0,5»\n" },
        { { "winners", "vacio.in", weights },
            "vacio.in: El fichero de datos está incompleto o dañado: línea 1, «3»\n" },
        { { "winners", "largo.in", weights },
            "largo.in: El fichero de datos está incompleto o dañado: línea 1, "
            "«0.555555555555555555555555555555…»\n" },
        { { "winners", patterns, "corto.w" },
            "corto.w: El fichero de pesos está incompleto o dañado: línea 3, el fichero termina "
            "antes de tiempo\n" },
        { { "winners", "/dev/zero", weights },
            "/dev/zero: El fichero de datos está incompleto o dañado: línea 1, "
            "«????????????????????????????????…»\n" },
    };
    // The superuser ignores file permissions, so the denied cases mean something only under an
    // ordinary user. Where the program cannot be run as one, the whole test is skipped.
    if (const std::string why = UnprivilegedRunsAreImpossible(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    CliSetup ordinaryUser;
    ordinaryUser.unprivileged = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun run = Run(c.words, ordinaryUser);
        EXPECT_EQ(run.exitCode, 1);
        // The table leaves out the program's name, which is the same for every case.
        EXPECT_EQ(run.err, "nalvor-cli: " + std::string(c.message));
    }
    // The refused exports must leave the earlier contents whole, not truncated or half replaced.
    EXPECT_EQ(ReadText(PathOf("protegido.w")), "anterior\n");
    EXPECT_EQ(ReadText(PathOf("carpeta/escribible.w")), "anterior\n");
}

// As `yes '' | nalvor-cli train -` gives them: reading stops at the line limit of every reader.
TEST_F(CliStreams, EndlessBlankLinesOnStandardInputStopAtTheLineLimit)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    const std::string stopped = "línea 1000002, el fichero sigue tras 1000001 líneas\n";
    struct Case
    {
        std::vector<std::string> words;
        std::string input;
        std::string message;
    };
    // The blank lines come at three different points: before any header, after four of the ten
    // header numbers of a weight file, and after a complete pattern file. The last shows that
    // lines behind the final pattern are read and counted too.
    const Case cases[] = {
        { { "train", "-", "-o", "m.w" }, std::string(1'000'002, '\n'),
            "El fichero de datos está incompleto o dañado: " + stopped },
        { { "winners", patterns, "-" }, "10 10 3 1\n" + std::string(1'000'002, '\n'),
            "El fichero de pesos está incompleto o dañado: " + stopped },
        { { "quality", "-", weights }, ReadText(patterns) + std::string(1'000'002, '\n'),
            "El fichero de datos está incompleto o dañado: " + stopped },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        const CliRun run = Run(c.words, WithInput(c.input));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "nalvor-cli: entrada estándar: " + c.message);
    }
    EXPECT_FALSE(fs::exists(PathOf("m.w")));
}

using CliHelp = CliProgramTest;

TEST_F(CliHelp, HelpOfAnOrderAnyWayAskedFitsEightyColumns)
{
    const CliRun program = Run({ "--help" });
    // The bare word help and the option must print the same text.
    EXPECT_EQ(Run({ "help" }).out, program.out);
    EXPECT_NE(program.out.find("nalvor-cli help ORDEN"), std::string::npos);
    // Collects the program's help and that of each order, so one loop can measure all of them.
    std::vector<std::string> texts { program.out };
    for (const char* order :
        { "train", "continue", "winners", "activity", "quality", "export", "render" }) {
        SCOPED_TRACE(order);
        // Three ways to ask, "help ORDER", "ORDER --help" and "ORDER -h", must give the same text.
        const CliRun asked = Run({ "help", order });
        EXPECT_EQ(asked.exitCode, 0);
        EXPECT_EQ(asked.out, Run({ order, "--help" }).out);
        EXPECT_EQ(asked.out, Run({ order, "-h" }).out);
        EXPECT_NE(asked.out.find("\n  -h, --help"), std::string::npos) << asked.out;
        texts.push_back(asked.out);
    }
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and
            // are skipped. The ó is C3 B3, where C3 counts and B3 does not, so an accented line is
            // not taken for a longer one.
            const auto columns = std::count_if(line.begin(), line.end(),
                [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; });
            EXPECT_LE(columns, 80) << line;
        }
    }
    const CliRun render = Run({ "help", "render" });
    EXPECT_NE(render.out.find(" (el\nmapa entrenado"), std::string::npos)
        << "the summary is wrapped";
    // A word that names no order is a usage error.
    EXPECT_EQ(Run({ "help", "entrena" }).exitCode, 2);
}

TEST_F(CliHelp, AShortOptionTakesItsValueJoinedAndJsonGivesFloatsShortest)
{
    const std::string patterns = Sample("colores.in");
    // The value follows -o without a space, so the file must be called junto.w.
    const CliRun joined = Run({ "train", patterns, "--seed", "5", "-ojunto.w" });
    ASSERT_EQ(joined.exitCode, 0) << joined.err;
    ASSERT_EQ(Run({ "train", patterns, "--seed", "5", "-o", "aparte.w" }).exitCode, 0);
    EXPECT_EQ(ReadText(PathOf("junto.w")), ReadText(PathOf("aparte.w")));

    const CliRun activity =
        Run({ "activity", patterns, "junto.w", "--discrimination", "0.2", "--json" });
    // 0.2 has no exact binary form; a float widened to double would print as 0.200000003 or so.
    // The comma in the searched text makes sure that no more digits follow.
    EXPECT_NE(activity.out.find("\"discrimination\": 0.2,"), std::string::npos) << activity.out;
}

} // namespace
} // namespace nalvor::test
