// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/simulator.h"
#include "recording_surface.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace nalvor {

// A fresh simulator and the surface and cursor that a display draws on.
class DisplayTest : public testing::Test
{
protected:
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    RecordingSurface surface;
    RecordingCursor cursor;

    struct LegendLine
    {
        int y;
        const char* text;
    };

    // Each line must stand in the legend's column at its height, in the legend's font; the
    // lines found, in the order given.
    std::vector<const RecordedText*> ExpectLegendLines(
        std::initializer_list<LegendLine> lines) const
    {
        std::vector<const RecordedText*> found;
        for (const auto& [y, text] : lines) {
            SCOPED_TRACE(text);
            const RecordedText* line = surface.Text(text);
            EXPECT_NE(line, nullptr);
            if (line == nullptr) {
                continue;
            }
            EXPECT_EQ(line->x, 450);
            EXPECT_EQ(line->y, y);
            EXPECT_EQ(line->font, 15);
            found.push_back(line);
        }
        return found;
    }
};

} // namespace nalvor
