// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator_state.h"
#include "files/weight_file.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Checks the names NextSnapshotName builds: it cuts the extension from the last part of
// currentFile, adds snapshotNumber and leaves the number one higher for the next call. The state
// is both input and result, so repeated calls count up from their own output. A name equal to
// patternFile is passed over, which keeps a snapshot off the pattern file.
TEST(SnapshotName, ReplacesTheExtensionOfTheFileNameByTheNumber)
{
    struct Case
    {
        const char* path;
        int number;
        const char* named;
        int next;
    };
    // The name is cut at its first dot, so datos.de.prueba.in becomes datos.2, while dots in
    // folder names stay, after either kind of slash. A negative number counts as 0, and 32767 is
    // used but not raised further.
    const Case cases[] = {
        { "C:\\MAPAS\\DATOS.IN", 0, "C:\\MAPAS\\DATOS.0", 1 },
        { "C:\\MAPAS\\DATOS.IN", 12, "C:\\MAPAS\\DATOS.12", 13 },
        { "C:\\MAPAS\\DATOS.IN", 345, "C:\\MAPAS\\DATOS.345", 346 },
        { "C:\\MAPAS\\DATOS.12", 13, "C:\\MAPAS\\DATOS.13", 14 },
        { "DATOS.IN", 7, "DATOS.7", 8 },
        { "/home/ana/mapas.v2/xor.in", 0, "/home/ana/mapas.v2/xor.0", 1 },
        { "C:\\MAPAS.V2\\DATOS.IN", 3, "C:\\MAPAS.V2\\DATOS.3", 4 },
        { "/home/ana/datos.de.prueba.in", 2, "/home/ana/datos.2", 3 },
        { "/home/ana/mapas.v2/xor", 5, "/home/ana/mapas.v2/xor.5", 6 },
        { "xor", 0, "xor.0", 1 },
        { "/tmp/xor.", 9, "/tmp/xor.9", 10 },
        { "/tmp/xor.in", 999, "/tmp/xor.999", 1000 },
        { "/tmp/xor.999", 1000, "/tmp/xor.1000", 1001 },
        { "/tmp/xor.in", 32766, "/tmp/xor.32766", 32767 },
        { "/tmp/xor.in", 32767, "/tmp/xor.32767", 32767 },
        { "/tmp/xor.in", -4, "/tmp/xor.0", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.number));
        SimulatorState state;
        state.currentFile = c.path;
        state.snapshotNumber = c.number;
        NextSnapshotName(state);
        EXPECT_EQ(state.currentFile, c.named);
        EXPECT_EQ(state.snapshotNumber, c.next);
    }
}

TEST(SnapshotName, SuccessiveSnapshotsOfOnePathCountUp)
{
    SimulatorState state;
    state.currentFile = "/datos/señales.v1/prueba.in";
    // From the second round on, the input is the name just made, so the ".0" is itself the
    // extension that ".1" replaces.
    for (const char* expected : { "/datos/señales.v1/prueba.0", "/datos/señales.v1/prueba.1",
             "/datos/señales.v1/prueba.2" }) {
        NextSnapshotName(state);
        EXPECT_EQ(state.currentFile, expected);
    }
    EXPECT_EQ(state.snapshotNumber, 3);
}

TEST(SnapshotName, PassesOverTheNumberThatNamesThePatternFile)
{
    struct Case
    {
        const char* patterns;
        int number;
        const char* named;
        int next;
    };
    // With xor.3 as the pattern file, number 3 gives xor.4 and leaves 5, while number 2 does not
    // clash and gives xor.2. At the limit the name still moves on to 32768, but the stored number
    // stays at 32767.
    const Case cases[] = {
        { "/datos/xor.0", 0, "/datos/xor.1", 2 },
        { "/datos/xor.3", 3, "/datos/xor.4", 5 },
        { "/datos/xor.3", 2, "/datos/xor.2", 3 },
        { "/datos/xor.in", 0, "/datos/xor.0", 1 },
        { "/datos/xor.32767", 32767, "/datos/xor.32768", 32767 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.patterns) + " " + std::to_string(c.number));
        SimulatorState state;
        state.currentFile = c.patterns;
        state.patternFile = c.patterns;
        state.snapshotNumber = c.number;
        NextSnapshotName(state);
        EXPECT_EQ(state.currentFile, c.named);
        EXPECT_EQ(state.snapshotNumber, c.next);
    }
}

} // namespace
} // namespace nalvor
