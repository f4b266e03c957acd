// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/limits.h"

#include <array>
#include <optional>
#include <string>

namespace nalvor {

// Run-cycle states.
inline constexpr int kRunIdle = 0;
inline constexpr int kRunRequested = 1;
inline constexpr int kRunTraining = 2;
inline constexpr int kRunRecall = 3;

// What the view draws: the values of displayMode. Each display has its row in
// display/display_table.h; None and Failed draw nothing.
enum DisplayMode : int
{
    kDisplayNone = 0,
    kDisplayAllPatterns = 1,
    kDisplayWeightAnalysis = 2,
    kDisplayPatternRecall = 3,
    kDisplayMaxActivity = 4,
    kDisplayUMatrix = 5,
    kDisplayHitMap = 6,
    kDisplayTraining = 10,
    kDisplayFailed = 333,
};

// The threshold of a pattern file without one (missingAbove): no component counts as missing.
inline constexpr float kNoMissingThreshold = 1e35F;

// The colours of the pattern types: the usual ones, or those that students of any colour
// vision tell apart, with the type's letter beside each number of the maximum-activity map.
inline constexpr int kPaletteUsual = 0;
inline constexpr int kPaletteDistinct = 1;

// The discrimination factor of a new simulator and of the dialog that changes it.
inline constexpr float kDefaultDiscrimination = 0.125F;

inline constexpr int kDistanceManhattan = 0;
inline constexpr int kDistanceEuclidean = 1;

// The input shape of patterns or weights: columns by rows.
struct InputShape
{
    int cols = 0;
    int rows = 0;

    bool operator==(const InputShape&) const = default;
};

// What is actually in memory, whatever the file dialogs last put into patternFile and
// currentFile: each field changes only when a read or a save succeeds, or when training
// changes the map. The label file is PatternLabels::labelFile.
struct DataInMemory
{
    std::string patternFile; // the file the patterns were read from
    std::string weightFile; // the file that holds the map in memory; empty when none does
    // Unknown for data that no reader brought in.
    std::optional<InputShape> patternShape;
    std::optional<InputShape> weightShape;

    bool operator==(const DataInMemory&) const = default;
};

struct SimulatorState
{
    // Dimensions.
    int mapX = 10;
    int mapY = 10;
    int inputCols = 0;
    int inputRows = 0;
    int patternCount = 0;

    // Training parameters.
    double epsilon0 = 0.4;
    double delta0 = 10.0;
    double epsilonIterations = 200.0;
    double deltaIterations = 200.0;
    int totalIterations = 220;
    int refreshEvery = 0;
    double randomLow = -0.05;
    double randomHigh = 0.05;
    double noiseAmplitude = 0.0;
    int distanceMeasure = kDistanceManhattan;

    // Training progress.
    double iteration = 0.0;
    double scheduleOrigin = 0.0;
    double epsilon = 0.0;
    double delta = 0.0;
    double deltaSquared = 0.0;
    double maxWeightChange = 0.0;

    // Pattern metadata.
    float missingAbove = 0.0F;
    int lastPatternType = 0;

    // Recall and analysis.
    std::array<int, kTypeFlagCount> typeEnabled {};
    double discrimination = kDefaultDiscrimination;
    float positiveSaturation = 1.0F;
    float negativeSaturation = -1.0F;
    int currentPattern = -1;
    int recallAtLast = 0;

    // Control.
    int runState = kRunIdle;
    int displayMode = kDisplayNone;
    int recomputeOnPaint = 0;
    int printing = 0;
    int beepEnabled = 0;
    int typePalette = kPaletteUsual;
    int patternsLoaded = 0;
    int weightsLoaded = 0;
    int snapshotNumber = 0;

    // Files and messages.
    std::string currentFile;
    std::string patternFile;
    DataInMemory inMemory;
    int lastError = 0;
    std::string errorText;

    bool operator==(const SimulatorState&) const = default;
};

// Whether patterns and weights are both in memory for inputs of different shapes, so that no
// command may combine them.
inline bool ShapesDiffer(const SimulatorState& state)
{
    return state.patternsLoaded != 0 && state.weightsLoaded != 0 && state.inMemory.patternShape
        && state.inMemory.weightShape
        && *state.inMemory.patternShape != *state.inMemory.weightShape;
}

} // namespace nalvor
