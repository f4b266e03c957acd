// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace nalvor {

// The names of nalvor-cli's orders and long options, which its syntax gives them and the
// practice report writes in the orders that make a map again, so that the two cannot part.
inline constexpr std::string_view kCliProgram = "nalvor-cli";

namespace order {
// Keeps the spellings as compile-time constants in a header that needs only string_view, so code
// outside the command line can write an order without including its parser. The option strings
// include their dashes and can be compared or printed as they stand. The option namespace is
// opened again in cli/sweep/syntax.h, so a constant added here must not reuse a name defined
// there.
inline constexpr std::string_view kTrain = "train";
inline constexpr std::string_view kContinue = "continue";
} // namespace order

namespace option {
inline constexpr std::string_view kOutput = "--output";
// The short form of kOutput; sweep's syntax lists the two together as one option.
inline constexpr std::string_view kOutputShort = "-o";
inline constexpr std::string_view kMap = "--map";
inline constexpr std::string_view kRadius = "--radius";
inline constexpr std::string_view kLearningRate = "--learning-rate";
// continue reads this one as a whole count, but the delta and epsilon iterations as values that
// may have a fraction.
inline constexpr std::string_view kIterations = "--iterations";
inline constexpr std::string_view kDeltaIterations = "--delta-iterations";
inline constexpr std::string_view kEpsilonIterations = "--epsilon-iterations";
inline constexpr std::string_view kLower = "--lower";
inline constexpr std::string_view kUpper = "--upper";
// A single seed; sweep's kSeeds is a separate option that takes a list with intervals.
inline constexpr std::string_view kSeed = "--seed";
inline constexpr std::string_view kSnapshot = "--snapshot";
inline constexpr std::string_view kCurve = "--curve";
inline constexpr std::string_view kJson = "--json";
inline constexpr std::string_view kDiscrimination = "--discrimination";
inline constexpr std::string_view kPattern = "--pattern";
inline constexpr std::string_view kPositive = "--positive";
inline constexpr std::string_view kNegative = "--negative";
inline constexpr std::string_view kPrint = "--print";
inline constexpr std::string_view kSize = "--size";
inline constexpr std::string_view kPalette = "--palette";
inline constexpr std::string_view kLabels = "--labels";
// Checked together with --output and --curve, so that no two of them claim standard output.
inline constexpr std::string_view kReport = "--report";
inline constexpr std::string_view kType = "--type";
inline constexpr std::string_view kName = "--name";
inline constexpr std::string_view kIgnore = "--ignore";
inline constexpr std::string_view kScale = "--scale";
inline constexpr std::string_view kScalingFrom = "--scaling-from";
inline constexpr std::string_view kDelimiter = "--delimiter";
inline constexpr std::string_view kDecimalComma = "--decimal-comma";
inline constexpr std::string_view kEncoding = "--encoding";
inline constexpr std::string_view kNewTypes = "--new-types";
inline constexpr std::string_view kSample = "--sample";
inline constexpr std::string_view kFirst = "--first";
inline constexpr std::string_view kQuiet = "--quiet";
} // namespace option

} // namespace nalvor
