// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_line.h"
#include "commands/field_rules.h"

namespace nalvor {

// The long option names, shared by the syntax and the commands that read them.
namespace option {
inline constexpr std::string_view kOutput = "--output";
inline constexpr std::string_view kMap = "--map";
inline constexpr std::string_view kRadius = "--radius";
inline constexpr std::string_view kLearningRate = "--learning-rate";
inline constexpr std::string_view kIterations = "--iterations";
inline constexpr std::string_view kDeltaIterations = "--delta-iterations";
inline constexpr std::string_view kEpsilonIterations = "--epsilon-iterations";
inline constexpr std::string_view kLower = "--lower";
inline constexpr std::string_view kUpper = "--upper";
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
inline constexpr std::string_view kLabels = "--labels";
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

// A range as the help writes it, from the values that the tool and the dialogs take: "de 1 a 20".
std::string HelpRange(NumberRange range);
std::string HelpRange(IntegerRange range);

// render's display names, "training, recall, … o hits", each with what it draws in brackets
// when withHelp.
std::string RenderedDisplays(bool withHelp);

const CommandSyntax& TrainSyntax();
const CommandSyntax& ContinueSyntax();
const CommandSyntax& WinnersSyntax();
const CommandSyntax& ActivitySyntax();
const CommandSyntax& QualitySyntax();
const CommandSyntax& ExportSyntax();
const CommandSyntax& RenderSyntax();
const CommandSyntax& UMatrixSyntax();
const CommandSyntax& HitsSyntax();
const CommandSyntax& ReportSyntax();
const CommandSyntax& ImportSyntax();

} // namespace nalvor
