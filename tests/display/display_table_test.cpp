// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "display/display_table.h"
#include "display/display_title.h"
#include "display/recording_surface.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"
#include "simulator_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace nalvor {
namespace {

class NoCursor final : public ViewCursor
{
public:
    void ShowWaitCursor() override { }
    void ShowArrowCursor() override { }
};

// Whether a value of DisplayMode draws a display; none for a number that is no value of it.
// No default: with -Wswitch a value added to DisplayMode and not listed here fails the build
// where warnings are errors.
std::optional<bool> DrawsADisplay(DisplayMode mode)
{
    switch (mode) {
    case kDisplayNone:
    case kDisplayFailed:
        return false;
    case kDisplayAllPatterns:
    case kDisplayWeightAnalysis:
    case kDisplayPatternRecall:
    case kDisplayMaxActivity:
    case kDisplayUMatrix:
    case kDisplayHitMap:
    case kDisplayTraining:
        return true;
    }
    return std::nullopt;
}

// Each mode that draws has its row, whose title is the line the display draws at its top and
// the title that printing names; the others have no row and no title.
TEST(DisplayTable, EveryModeThatDrawsHasItsRowAndItsTitle)
{
    int drawing = 0;
    for (int value = -1; value <= kDisplayFailed + 1; ++value) {
        const std::optional<bool> draws = DrawsADisplay(static_cast<DisplayMode>(value));
        if (!draws) {
            EXPECT_EQ(DisplayOf(value), nullptr) << value;
            continue;
        }
        SCOPED_TRACE(value);
        auto sim = std::make_unique<Simulator>();
        test::SetShape(sim->state, 2, 2, 1, 1);
        sim->state.patternCount = 1;
        sim->state.currentPattern = 0;
        sim->state.patternFile = "dat/xor.in";
        sim->state.currentFile = "dat/xor.w";
        sim->state.inMemory.patternFile = "dat/xor.in";
        sim->state.inMemory.weightFile = "dat/xor.w";
        sim->state.displayMode = value;
        const DisplayRow* display = DisplayOf(value);
        const std::string title = DisplayTitle(sim->state);
        if (!*draws) {
            EXPECT_EQ(display, nullptr);
            EXPECT_EQ(title, "");
            continue;
        }
        ++drawing;
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->mode, value);
        EXPECT_EQ(title, display->title(sim->state).Text());
        EXPECT_TRUE(title.ends_with(": FICHERO dat/xor.in") || title.ends_with(": dat/xor.w")
            || title.ends_with(": FICHERO dat/xor.w"))
            << title;

        RecordingSurface surface;
        NoCursor cursor;
        DrawSelectedDisplay(*sim, surface, cursor);
        const RecordedText* drawn = surface.Text(title);
        ASSERT_NE(drawn, nullptr) << title;
        EXPECT_EQ(drawn->x, 10);
        EXPECT_EQ(drawn->y, 10);
    }
    EXPECT_EQ(drawing, static_cast<int>(Displays().size()));
}

// render, the page and the report find each named display by its name, with what the help
// and the button say of it; the run's own display has no name and no report page.
TEST(DisplayTable, NamedDisplaysAreFoundByTheirNamesWithTheirTexts)
{
    std::set<std::string> names;
    std::set<int> modes;
    for (const DisplayRow& display : Displays()) {
        SCOPED_TRACE(display.mode);
        EXPECT_TRUE(modes.insert(display.mode).second);
        if (display.name.empty()) {
            EXPECT_TRUE(display.help.empty());
            EXPECT_TRUE(display.label.empty());
            EXPECT_EQ(display.reportCaption, nullptr);
            continue;
        }
        EXPECT_TRUE(names.insert(std::string(display.name)).second);
        EXPECT_EQ(DisplayNamed(display.name), &display);
        EXPECT_FALSE(display.help.empty());
        EXPECT_FALSE(display.label.empty());
        EXPECT_NE(display.draw, nullptr);
    }
    EXPECT_EQ(DisplayNamed(""), nullptr);
    EXPECT_EQ(DisplayNamed("Training"), nullptr);
    EXPECT_EQ(names,
        (std::set<std::string> {
            "training", "recall", "activity", "analysis", "umatrix", "hits" }));
}

} // namespace
} // namespace nalvor
