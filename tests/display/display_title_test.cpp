#include "core/simulator.h"
#include "display/display_title.h"
#include "display/recording_surface.h"
#include "display/view_cursor.h"
#include "display/view_paint.h"

#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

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
        { kDisplayNone, kRunIdle, "" },
        { kDisplayFailed, kRunIdle, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayMode);
        auto sim = std::make_unique<Simulator>();
        sim->state.patternFile = "dat/xor.in";
        sim->state.currentFile = "dat/xor.w";
        sim->state.displayMode = c.displayMode;
        sim->state.runState = c.runState;
        EXPECT_EQ(DisplayTitle(sim->state), c.expected);

        RecordingSurface surface;
        NoCursor cursor;
        DrawSelectedDisplay(*sim, surface, cursor);
        if (c.expected.empty()) {
            EXPECT_TRUE(surface.Empty());
        } else {
            const RecordedText* title = surface.Text(c.expected);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->x, 10);
            EXPECT_EQ(title->y, 10);
        }
    }
}

} // namespace
} // namespace nalvor
