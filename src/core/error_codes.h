// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

struct SimulatorState;

inline constexpr int kOk = 0;
inline constexpr int kErrWeightFileMissing = 101;
inline constexpr int kErrPatternFileMissing = 102;
inline constexpr int kErrTooManyComponents = 103;
inline constexpr int kErrTooManyPatterns = 104;
inline constexpr int kErrBadParameters = 105;
inline constexpr int kErrLearningOutOfRange = 106;
inline constexpr int kErrBadDiscrimination = 107;
inline constexpr int kErrCannotWriteWeights = 108;
inline constexpr int kErrMapTooLarge = 109;
inline constexpr int kErrPatternFileDamaged = 119;
inline constexpr int kErrWeightFileDamaged = 120;
inline constexpr int kErrShapesDiffer = 121;

// The message of a code of the table, or an empty view for any other code.
std::string_view ErrorMessage(int code);

// Copies the message of a known code into errorText, leaves it for any other; returns the code.
int SetErrorText(SimulatorState& state, int code);

} // namespace nalvor
