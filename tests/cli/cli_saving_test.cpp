// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_program_fixture.h"

#include <sys/stat.h>

namespace nalvor::test {
namespace {

namespace fs = std::filesystem;

// Runs the command-line program on real files and checks what is left on disk when a save fails,
// is refused or goes through an unusual name. The failure tests share a pattern: put known content
// under the output names, count the folder's entries, run the order, then check the exit code, the
// contents and the count. An unchanged count shows that no partial or temporary file stayed
// behind. Where the test sets up a fault, the same order runs again without it and must succeed,
// which ties the failure to that fault.
constexpr std::string_view kOld = "contenido anterior\n";

using CliSaving = CliProgramTest;

TEST_F(CliSaving, AFullDiskExitsWithTheMessageAndLeavesTheOldFile)
{
    // The weights are trained before any limit is set, so only the save under test can run out of
    // room.
    const std::string weights = TrainedColours("colores.w");
    const std::string patterns = PathOf("colores.in");
    struct Case
    {
        const char* output;
        std::vector<std::string> words;
        const char* message;
    };
    const Case cases[] = {
        { "viejo.w", { "train", patterns, "--seed", "3", "-o", "viejo.w" },
            "viejo.w: No se pueden grabar los pesos del mapa" },
        { "viejo.inp", { "export", weights, "viejo.inp" },
            "viejo.inp: No se pueden grabar los pesos del mapa" },
        { "viejo.png", { "render", "training", patterns, weights, "-o", "viejo.png" },
            "viejo.png: No se puede grabar la imagen" },
        { "viejo.pdf", { "render", "activity", patterns, weights, "-o", "viejo.pdf" },
            "viejo.pdf: No se puede grabar la imagen" },
    };
    CliSetup fullDisk;
    // The limit lies well above the 19 bytes of the old text and below the size of each output, so
    // every case fails while writing and not when the program starts.
    fullDisk.fileSizeLimit = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        WriteText(c.output, kOld);
        // The braces become a default directory_iterator, which is the end iterator, so the
        // distance is the number of entries. The count comes after WriteText so that it includes
        // the old file.
        const std::size_t filesBefore = std::distance(fs::directory_iterator(PathOf("")), {});
        const CliRun run = Run(c.words, fullDisk);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(PathOf(c.output)), kOld);
        EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("")), {}), filesBefore);
        // Without the limit the same words must work; otherwise a mistyped order could pass the
        // checks above for the wrong reason.
        EXPECT_EQ(Run(c.words).exitCode, 0) << "the same command succeeds with room on the disk";
    }
}

TEST_F(CliSaving, AnOrderSavesAllItsFilesOrNone)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    WriteText("flores.csv", ",largo,ancho\nuna,1,2\notra,3,5\n");
    struct Order
    {
        std::vector<std::string> words;
        // Each name here gets old content before the run and must hold new content after the good
        // run, so a file the order writes but this list omits shows up only in the entry count.
        std::vector<std::string> outputs; // the last one is the one made to fail
        long roomOnDisk; // the largest file that fits: some of its files do, not all
    };
    const Order orders[] = {
        { { "train", patterns, "--seed", "3", "--snapshot", "-o", "m.w", "--curve", "m.csv",
              "--report", "m.pdf" },
            { "colores.0", "m.w", "m.csv", "m.pdf" }, 20000 },
        { { "continue", patterns, weights, "--delta-iterations", "20", "--epsilon-iterations", "20",
              "-o", "c.w", "--curve", "c.csv", "--report", "c.pdf" },
            { "c.w", "c.csv", "c.pdf" }, 20000 },
        { { "animate", patterns, "--seed", "3", "--iterations", "12", "-o", "a.gif", "--weights",
              "a.w", "--curve", "a.csv", "--report", "a.pdf" },
            { "a.w", "a.csv", "a.pdf", "a.gif" }, 20000 },
        { { "import", "flores.csv", "-o", "flores.in" },
            { "flores.in", "flores_labels.txt", "flores_escala.csv" }, 40 },
    };
    enum class Fault
    {
        FullDisk,
        // Only the last name is unusable here, while the others could be written, so an order that
        // saved its files one by one would leave the earlier ones changed.
        LastNameIsAFolder,
    };
    for (const Order& order : orders) {
        for (const Fault fault : { Fault::FullDisk, Fault::LastNameIsAFolder }) {
            SCOPED_TRACE(order.words[0] + (fault == Fault::FullDisk ? " full disk" : " folder"));
            for (const std::string& output : order.outputs) {
                // The good run of the previous fault left new files under these names. They go
                // back to the old text, or the comparison after the failing run would start from
                // the wrong content.
                fs::remove_all(PathOf(output));
                WriteText(output, kOld);
            }
            // A fresh setup for each fault keeps the size limit of the full disk out of the folder
            // case.
            CliSetup setup;
            if (fault == Fault::FullDisk) {
                setup.fileSizeLimit = order.roomOnDisk;
            } else {
                // The old file has to go first, because a directory cannot be created under a name
                // that a regular file holds.
                fs::remove(PathOf(order.outputs.back()));
                fs::create_directory(PathOf(order.outputs.back()));
            }
            const std::size_t filesBefore = std::distance(fs::directory_iterator(PathOf("")), {});
            const CliRun run = Run(order.words, setup);
            EXPECT_EQ(run.exitCode, 1) << run.err;
            for (const std::string& output : order.outputs) {
                // The folder that stands in for the last output has no text to compare. A file
                // that the order deleted would be skipped here too, and the entry count below is
                // what catches that.
                if (fs::is_regular_file(PathOf(output))) {
                    EXPECT_EQ(ReadText(PathOf(output)), kOld) << output;
                }
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("")), {}), filesBefore);
            // Clears the folder, which would make the next run fail again. In the full disk case
            // it removes the old file, so the last output is then created anew.
            fs::remove_all(PathOf(order.outputs.back()));
            const CliRun again = Run(order.words);
            ASSERT_EQ(again.exitCode, 0)
                << "with room and names, the same order succeeds " << again.err;
            for (const std::string& output : order.outputs) {
                // Checks that the good run replaced each output, so the list above names files
                // that the order does write.
                EXPECT_NE(ReadText(PathOf(output)), kOld) << output;
            }
        }
    }
}

TEST_F(CliSaving, AnOrderOfSeveralFilesRefusesADeviceOrAPipeAtOnce)
{
    WriteText("flores.csv", ",largo\nuna,1\notra,3\n");
    // Opening a pipe for writing blocks until a reader opens it, and nothing reads this one. An
    // order that tried to open it would hang instead of returning.
    ASSERT_EQ(::mkfifo(PathOf("tuberia").c_str(), 0600), 0);
    for (const std::string name : { "/dev/stdout", "/dev/fd/1", "/dev/null", "tuberia" }) {
        SCOPED_TRACE(name);
        const CliRun run = Run({ "import", "flores.csv", "-o", name });
        // Exit code 2 marks an order refused as given, unlike the 1 that the other tests expect
        // when a save fails.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("import graba tres ficheros"), std::string::npos) << run.err;
    }
    // The two entries are flores.csv and the pipe, so none of the four refusals left a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("")), {}), 2);
}

TEST_F(CliSaving, WritesThroughALinkAndKeepsThePermissions)
{
    fs::create_directory(PathOf("mapas"));
    WriteText("mapas/privado.w", kOld);
    fs::permissions(PathOf("mapas/privado.w"), fs::perms::owner_read | fs::perms::owner_write);
    // A relative link target is resolved from the folder that holds the link, so this one leads to
    // the file inside mapas.
    fs::create_symlink("mapas/privado.w", PathOf("enlace.w"));
    const CliRun run = Run({ "train", Sample("colores.in"), "--seed", "3", "-o", "enlace.w" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Replacing the name enlace.w with a new file would leave a plain file here and the old text
    // in mapas/privado.w.
    EXPECT_TRUE(fs::is_symlink(PathOf("enlace.w")));
    EXPECT_EQ(ReadText(PathOf("mapas/privado.w")).substr(0, 6), "10\t10\t");
    // Only the owner may read or write, as before the run. A replacement file that took the
    // default mode could open private weights to other users.
    EXPECT_EQ(fs::status(PathOf("mapas/privado.w")).permissions(),
        fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CliSaving, TheSnapshotPassesOverItsOwnPatternFile)
{
    // For patterns in colores.in the first snapshot is named colores.0, as the orders test above
    // shows. Giving the patterns that very name makes the snapshot collide with its own input, and
    // it must move on to colores.1.
    fs::copy_file(Sample("colores.in"), PathOf("colores.0"));
    const std::string patterns = ReadText(PathOf("colores.0"));
    const CliRun run = Run({ "train", "colores.0", "--seed", "3", "--snapshot", "-o", "m.w" });
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(PathOf("colores.0")), patterns);
    EXPECT_EQ(ReadText(PathOf("colores.1")).substr(0, 6), "10\t10\t");
}

TEST_F(CliSaving, ANameOfStandardOutputIsWrittenWhereTheShellPointsIt)
{
    const std::string patterns = Sample("colores.in");
    const std::string weights = TrainedColours("colores.w");
    struct Order
    {
        std::vector<std::string> words; // the output's name comes last
        std::string expected;
    };
    const std::vector<Order> orders = {
        { { "export", weights }, "colores.inp" },
        { { "train", patterns, "--seed", "1234", "-o" }, "colores.w" },
        { { "train", patterns, "--seed", "1234", "-o", "otro.w", "--curve" }, "curva.csv" },
        { { "render", "training", patterns, weights, "-o" }, "imagen.svg" },
    };
    // These runs save under ordinary names to make the reference files. The reference for the
    // second order is the colores.w that TrainedColours made, so that helper and the order with
    // seed 1234 must give identical bytes.
    ASSERT_EQ(Run({ "export", weights, "colores.inp" }).exitCode, 0);
    ASSERT_EQ(
        Run({ "train", patterns, "--seed", "1234", "-o", "x.w", "--curve", "curva.csv" }).exitCode,
        0);
    ASSERT_EQ(Run({ "render", "training", patterns, weights, "-o", "imagen.svg" }).exitCode, 0);
    CliSetup appended;
    // Here standard output is a file opened for appending, as with the shell's >>. Opening the
    // name afresh and truncating it would lose what the file already held.
    appended.output = CliSetup::Output::AppendedFile;
    appended.outputFile = PathOf("registro.txt");
    for (const Order& order : orders) {
        const std::string expected = ReadText(PathOf(order.expected));
        ASSERT_FALSE(expected.empty());
        for (const char* name : { "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1" }) {
            SCOPED_TRACE(order.words.front() + " " + name);
            std::vector<std::string> words = order.words;
            words.emplace_back(name);
            // render takes the format from the name's extension: a link gives it one.
            if (order.expected == "imagen.svg") {
                // The link is made again for each of the three names, and create_symlink fails if
                // the name exists. Removing a missing file is no error, so the first pass works
                // too.
                fs::remove(PathOf("salida.svg"));
                fs::create_symlink(name, PathOf("salida.svg"));
                words.back() = "salida.svg";
            }
            const CliRun piped = Run(words);
            EXPECT_EQ(piped.exitCode, 0) << piped.err;
            // Exact equality also shows that no message is mixed into the data on standard output.
            EXPECT_EQ(piped.out, expected);
            // Starts the file over for each name, or the output of earlier passes would pile up
            // before the expected text.
            WriteText("registro.txt", "antes\n");
            const CliRun intoFile = Run(words, appended);
            EXPECT_EQ(intoFile.exitCode, 0) << intoFile.err;
            EXPECT_EQ(ReadText(PathOf("registro.txt")), "antes\n" + expected);
        }
    }
    const CliRun toErrors = Run({ "export", weights, "/dev/stderr" });
    EXPECT_EQ(toErrors.exitCode, 0);
    EXPECT_EQ(toErrors.err, ReadText(PathOf("colores.inp")));
}

TEST_F(CliSaving, AFileTheOrderReadsIsNeverSavedOver)
{
    const std::string weights = TrainedColours("colores.w");
    const std::string patterns = PathOf("colores.in");
    WriteText("nombres.txt", "1\tuno\n");
    ASSERT_EQ(
        Run({ "sweep", patterns, "--seeds", "1", "--iterations", "2", "--csv", "t.csv" }).exitCode,
        0);
    // Another name of the same file: a link, and a second hard link.
    fs::create_symlink("colores.w", PathOf("enlace.w"));
    // A hard link has a path of its own that does not resolve to colores.in, so comparing resolved
    // paths would miss it; the two names share only the file's identity.
    fs::create_hard_link(patterns, PathOf("copia.png"));
    const std::string weightsMessage = "No se pueden grabar los pesos del mapa";
    struct Case
    {
        std::vector<std::string> words;
        // The name as typed in the order, since the message must repeat it: ./colores.in stays so
        // and is not shortened to colores.in.
        std::string saved;
        std::string message;
    };
    const Case cases[] = {
        { { "train", "colores.in", "-o", "colores.in" }, "colores.in", weightsMessage },
        { { "train", "colores.in", "-o", "m.w", "--curve", "./colores.in" }, "./colores.in",
            "No se puede grabar la curva de aprendizaje" },
        { { "continue", "colores.in", "colores.w", "-o", "enlace.w" }, "enlace.w", weightsMessage },
        { { "export", "colores.w", "enlace.w" }, "enlace.w", weightsMessage },
        { { "render", "training", "colores.in", "colores.w", "-o", "copia.png" }, "copia.png",
            "No se puede grabar la imagen" },
        { { "report", "colores.in", "colores.w", "--labels", "nombres.txt", "-o", "nombres.txt" },
            "nombres.txt", "No se puede grabar el informe" },
        { { "sweep", "colores.in", "--seeds", "1", "-o", "copia.png" }, "copia.png",
            weightsMessage },
        { { "sweep-merge", "t.csv", "--csv", "t.csv" }, "t.csv", "No se puede grabar la tabla" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        const std::string before = ReadText(PathOf(c.saved));
        const std::size_t filesBefore = std::distance(fs::directory_iterator(PathOf("")), {});
        const CliRun run = Run(c.words);
        EXPECT_EQ(run.exitCode, 1);
        // The whole error text is compared, so nothing else may be printed.
        EXPECT_EQ(run.err,
            "nalvor-cli: " + c.saved + ": " + c.message
                + ": es uno de los ficheros que lee la orden\n");
        EXPECT_EQ(ReadText(PathOf(c.saved)), before);
        // In the curve case m.w is a valid new name, yet it must not appear: one refused output
        // stops the whole order.
        EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("")), {}), filesBefore);
    }
}

} // namespace
} // namespace nalvor::test
