#pragma once

#include "core/simulator.h"
#include "recording_surface.h"

#include <gtest/gtest.h>
#include <memory>

namespace nalvor {

// A fresh simulator and the surface and cursor that a display draws on.
class DisplayTest : public testing::Test
{
protected:
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    RecordingSurface surface;
    RecordingCursor cursor;
};

} // namespace nalvor
