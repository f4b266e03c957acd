// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/simulator.h"
#include "render/display_image.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace nalvor {
namespace {

// A run at the limits: 1000 iterations on a 20 x 20 map, as animate's frames show it.
std::unique_ptr<Simulator> RunAtTheLimits()
{
    auto sim = std::make_unique<Simulator>();
    SimulatorState& state = sim->state;
    state.mapX = 20;
    state.mapY = 20;
    state.lastPatternType = 6;
    state.typeEnabled.fill(1);
    state.runState = kRunTraining;
    state.displayMode = kDisplayTraining;
    state.beepEnabled = 0;
    state.iteration = 1.0;
    state.totalIterations = 1000;
    state.delta = 20.0;
    state.epsilon = 0.99;
    state.maxWeightChange = 0.5;
    state.patternFile = "/home/alumno/prácticas/mapas/colores.in";
    return sim;
}

// Two states of one counter line that differ in its last figure only, e.g. 999 and 998.
struct CounterCase
{
    std::string line;
    int top; // in logical units
    std::function<void(SimulatorState&, bool)> lastFigure;
};

const CounterCase kCounters[] = {
    { "ITERACIÓN NÚMERO", 360,
        [](SimulatorState& state, bool other) {
            // The pending iterations stay 2.
            state.iteration = other ? 998.0 : 999.0;
            state.totalIterations = other ? 1000 : 1001;
        } },
    { "ITERACIONES PENDIENTES", 380,
        [](SimulatorState& state, bool other) { state.totalIterations = other ? 999 : 1000; } },
    { "DELTA", 400,
        [](SimulatorState& state, bool other) { state.delta = other ? 19.998 : 19.999; } },
    { "EPSILON", 420,
        [](SimulatorState& state, bool other) { state.epsilon = other ? 0.988 : 0.989; } },
    { "VAR. MÁXIMA EN PESO", 440,
        [](SimulatorState& state, bool other) {
            // Weights of millions, as patterns that were never scaled give.
            state.maxWeightChange = other ? 9999999.998 : 9999999.999;
        } },
};

// A small frame whose figures can still be told apart by a pixel, the default and a large one.
const QSize kSizes[] = { QSize(320, 240), QSize(640, 480), QSize(4096, 3072) };

TEST(AnimationFrame, EveryCounterEndsWithItsLastFigureInsideTheFrame)
{
    for (const QSize size : kSizes) {
        for (const CounterCase& counter : kCounters) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + " "
                + counter.line);
            auto one = RunAtTheLimits();
            auto other = RunAtTheLimits();
            counter.lastFigure(one->state, false);
            counter.lastFigure(other->state, true);
            const QImage a = DisplayImage(*one, size, false);
            const QImage b = DisplayImage(*other, size, false);
            // Where the two differ is where the last figure is drawn.
            int left = size.width();
            int right = -1;
            int top = size.height();
            int bottom = -1;
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    if (a.pixel(x, y) != b.pixel(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            const double scale = size.height() / 480.0;
            ASSERT_GE(right, 0) << "the last figure is not drawn";
            EXPECT_LT(right, size.width() - 1);
            EXPECT_GT(left, size.width() / 2);
            EXPECT_GE(top, static_cast<int>(counter.top * scale) - 1);
            EXPECT_LE(bottom, static_cast<int>((counter.top + 20) * scale) + 1);
        }
    }
}

} // namespace
} // namespace nalvor
