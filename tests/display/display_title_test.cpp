// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/activity_display.h"
#include "display/display_title.h"
#include "display/hit_map_display.h"
#include "display/recall_display.h"
#include "display/recording_surface.h"
#include "display/training_display.h"
#include "display/u_matrix_display.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"
#include "display/weight_analysis.h"
#include "simulator_fixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace nalvor {
namespace {

// Ties the title a display draws to the one reported for the simulator's state, and checks how a
// long file path is cut to fit. The first test sets up a state, asks DisplayTitle for its text and
// looks for that text on a recording surface after DrawSelectedDisplay. ShortenedPath is then
// tried alone, with a room counted in characters. The last tests draw titles with a long path,
// through DrawTitle and through the displays' own functions, and hand them to
// ExpectLongestEndThatFits, which measures on the same surface. The cursor does nothing, since
// DrawSelectedDisplay needs one but no test looks at it.
class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

TEST(DisplayTitle, IsTheTitleLineThatTheSelectedDisplayDraws)
{
    struct Case
    {
        int displayMode;
        int runState;
        std::string expected;
    };
    const Case cases[] = {
        { kDisplayAllPatterns, kRunIdle, "PRESENTACION MAPA AUTOORGANIZADO: FICHERO dat/xor.in" },
        { kDisplayTraining, kRunTraining, "ENTRENAMIENTO MAPA AUTOORGANIZADO: FICHERO dat/xor.in" },
        { kDisplayWeightAnalysis, kRunIdle, "ANALISIS DE PESOS: FICHERO dat/xor.w" },
        { kDisplayPatternRecall, kRunRecall, "RECUERDO PATRON A PATRON: dat/xor.w" },
        { kDisplayMaxActivity, kRunIdle, "MAXIMAS ACTIVIDADES: FICHERO dat/xor.in" },
        // These two name the files in memory, which the dialogs' fields need not name.
        { kDisplayUMatrix, kRunIdle, "MATRIZ U: FICHERO dat/c.w" },
        { kDisplayHitMap, kRunIdle, "MAPA DE ACIERTOS: FICHERO dat/colores.in" },
        { kDisplayNone, kRunIdle, "" },
        { kDisplayFailed, kRunIdle, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayMode);
        // A new simulator for each case, so that nothing one display leaves in the state reaches
        // the next.
        auto sim = std::make_unique<Simulator>();
        // The four paths all differ, so the expected text tells which field a title was read from:
        // "MATRIZ U" must end in dat/c.w and not in dat/xor.w.
        sim->state.patternFile = "dat/xor.in";
        sim->state.currentFile = "dat/xor.w";
        sim->state.inMemory.patternFile = "dat/colores.in";
        sim->state.inMemory.weightFile = "dat/c.w";
        sim->state.displayMode = c.displayMode;
        sim->state.runState = c.runState;
        EXPECT_EQ(DisplayTitle(sim->state), c.expected);

        RecordingSurface surface;
        NoCursor cursor;
        DrawSelectedDisplay(*sim, surface, cursor);
        if (c.expected.empty()) {
            // A mode without a title must leave the surface untouched, not just without a title
            // line.
            EXPECT_TRUE(surface.Empty());
        } else {
            const RecordedText* title = surface.Text(c.expected);
            // Stops the test here, since the next lines read through the pointer.
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->x, 10);
            EXPECT_EQ(title->y, 10);
        }
    }
}

// Longer than any title has room for.
constexpr std::string_view kLongPath = "/home/alumna/universidad/cuarto-curso/asignaturas/"
                                       "redes-neuronales/practicas/2026/segunda-entrega/mapas/"
                                       "autoorganizados/dat/airquality.in";

TEST(ShortenedPath, KeepsTheLongestEndThatFits)
{
    // The room is a number of characters and not a width, so each expected text can be counted by
    // hand.
    struct Case
    {
        std::string_view path;
        std::size_t room; // characters
        std::string_view shown;
    };
    // The first path has 30 characters, so a room of 30 keeps it whole. With 29 the first folder
    // goes, and "…" plus 25 characters makes 26. With 18, "…/dat/airquality.in" is one too long at
    // 19, which leaves "…/airquality.in" at 15. With no room at all a path still shows "…", while
    // the empty path already fits and stays empty.
    const Case cases[] = {
        { "/home/alumna/dat/airquality.in", 30, "/home/alumna/dat/airquality.in" },
        { "/home/alumna/dat/airquality.in", 29, "…/alumna/dat/airquality.in" },
        { "/home/alumna/dat/airquality.in", 19, "…/dat/airquality.in" },
        { "/home/alumna/dat/airquality.in", 18, "…/airquality.in" },
        // Where the file name cannot fit, its end does, so that no letter is cut at the edge.
        { "/home/alumna/dat/airquality.in", 15, "…/airquality.in" },
        { "/home/alumna/dat/airquality.in", 14, "…airquality.in" },
        { "/home/alumna/dat/airquality.in", 5, "…y.in" },
        { "dat/airquality.in", 16, "…/airquality.in" },
        { "airquality.in", 5, "…y.in" },
        { "/airquality.in", 5, "…y.in" },
        { "/dat/canción.in", 7, "…ión.in" },
        { "/dat/canción.in", 1, "…" },
        { "/dat/canción.in", 0, "…" },
        { "", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " in " << c.room);
        // Stands in for the measuring that a surface does. Bytes of the form 10xxxxxx continue a
        // letter and are not counted, so "…" with its three bytes and "ó" with its two count as
        // one each; counting bytes would cut "canción.in" too early.
        const auto fits = [&c](std::string_view candidate) {
            // Letters, not UTF-8 bytes.
            const auto characters = std::count_if(candidate.begin(), candidate.end(),
                [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; });
            return static_cast<std::size_t>(characters) <= c.room;
        };
        EXPECT_EQ(ShortenedPath(c.path, fits), c.shown);
    }
}

// A title of the long path that ends inside the logical space, with the longest end of the path
// that does: one folder more would not.
void ExpectLongestEndThatFits(
    DrawSurface& surface, const std::string& title, std::string_view words)
{
    // Measured in the titles' font, whatever font the display left selected.
    surface.SelectFont(20);
    // The slash after the ellipsis means that the cut fell between folders, not inside a name.
    const std::string start = std::string(words) + "…/";
    // The substr below takes the length of this start for granted, so a title without it ends the
    // helper here.
    ASSERT_TRUE(title.starts_with(start)) << title;
    // Titles start at x 10, so that margin counts towards the width.
    EXPECT_LE(10 + surface.TextWidth(title), kLogicalWidth);
    // One byte less than the start keeps its slash in the end, which can then be matched against
    // the path from a folder's beginning.
    const std::string_view end = std::string_view(title).substr(start.size() - 1);
    ASSERT_TRUE(kLongPath.ends_with(end)) << title;
    // The search begins just before the slash that opens the end. If the end were
    // "/dat/airquality.in", it would find the slash of "/autoorganizados", the next folder to the
    // left.
    const std::size_t folder = kLongPath.rfind('/', kLongPath.size() - end.size() - 1);
    ASSERT_NE(folder, std::string_view::npos);
    const std::string longer = std::string(words) + "…" + std::string(kLongPath.substr(folder));
    // The title with one more folder must overflow; without this check a title cut far too short
    // would pass.
    EXPECT_GT(10 + surface.TextWidth(longer), kLogicalWidth);
}

TEST(DisplayTitle, ShortPathWholeAndLongPathShortenedToEndInsideTheSpace)
{
    RecordingSurface surface;
    surface.SelectFont(20);
    // The words and the path go in as separate parts, and only the path may lose its beginning.
    DrawTitle(surface, { "MAXIMAS ACTIVIDADES: FICHERO ", "/home/alumna/dat/airquality.in" });
    DrawTitle(surface, { "MAXIMAS ACTIVIDADES: FICHERO ", std::string(kLongPath) });
    // Both titles must have been recorded, one text each, before they are read by index.
    ASSERT_EQ(surface.texts.size(), 2U);
    EXPECT_EQ(surface.texts[0].text, "MAXIMAS ACTIVIDADES: FICHERO /home/alumna/dat/airquality.in");
    const RecordedText& shortened = surface.texts[1];
    EXPECT_EQ(shortened.x, 10);
    EXPECT_EQ(shortened.y, 10);
    ExpectLongestEndThatFits(surface, shortened.text, "MAXIMAS ACTIVIDADES: FICHERO ");
}

TEST(DisplayTitle, EveryDisplayShortensItsFilesPath)
{
    struct Case
    {
        const char* words;
        // The displays take the simulator as const, so one simulator serves all the cases.
        std::function<void(const Simulator&, DrawSurface&)> draw;
    };
    const Case cases[] = {
        { "PRESENTACION MAPA AUTOORGANIZADO: FICHERO ", DrawTrainingDisplay },
        { "RECUERDO PATRON A PATRON: ", DrawRecallDisplay },
        { "MAXIMAS ACTIVIDADES: FICHERO ", DrawActivityDisplay },
        { "ANALISIS DE PESOS: FICHERO ", DrawWeightAnalysis },
        { "MATRIZ U: FICHERO ", DrawUMatrixDisplay },
        { "MAPA DE ACIERTOS: FICHERO ", DrawHitMapDisplay },
    };
    auto sim = std::make_unique<Simulator>();
    test::SetShape(sim->state, 2, 2, 1, 1);
    sim->state.patternCount = 1;
    sim->state.currentPattern = 0;
    // The displays differ in which of these four fields they name, so each holds the long path.
    sim->state.patternFile = std::string(kLongPath);
    sim->state.currentFile = std::string(kLongPath);
    sim->state.inMemory.patternFile = std::string(kLongPath);
    sim->state.inMemory.weightFile = std::string(kLongPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        RecordingSurface surface;
        c.draw(*sim, surface);
        // Found by its words, because how much of the path remains depends on their width.
        const RecordedText* title = surface.TextStarting(c.words);
        ASSERT_NE(title, nullptr);
        // ExpectLongestEndThatFits measures in font 20, so its result holds only for a title drawn
        // in that font.
        EXPECT_EQ(title->font, 20);
        ExpectLongestEndThatFits(surface, title->text, c.words);
    }
}

} // namespace
} // namespace nalvor
