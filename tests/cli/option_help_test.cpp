// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_syntax.h"
#include "cli/option_ranges.h"
#include "cli/sweep/syntax.h"
#include "commands/fields/dialog_values.h"
#include "commands/fields/field_ranges.h"
#include "core/number_text.h"
#include "core/simulator_state.h"
#include "display/draw_surface.h"
#include "engine/presentation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace nalvor {
namespace {

// Compares the help text of the commands' options with the ranges and defaults held in shared
// constants. A table pairs a syntax and an option with words built from those constants, and this
// lookup fetches the help in which they must appear. An option missing from the syntax gives an
// empty text, so its row fails at the search and does not crash. Literal checks at the end pin how
// the ranges themselves are worded.
std::string HelpOf(const CommandSyntax& syntax, std::string_view option)
{
    const auto found = std::find_if(syntax.options.begin(), syntax.options.end(),
        [option](const OptionSyntax& candidate) { return candidate.name == option; });
    return found != syntax.options.end() ? found->help : std::string();
}

// Takes a float so that the value is shortened at that precision, as 0.125 is.
std::string Shown(float value) { return ShortestText(value); }

// The leading space lets the result follow a range directly: for discrimination, "de 0 a 1" and
// the default 0.125 give "de 0 a 1 (0.125)".
std::string Default(float value) { return " (" + Shown(value) + ")"; }

// Each option that the dialogs' fields bound says, in its help, the range that the tool
// checks and the default it takes, so that neither can drift from the other.
TEST(OptionHelp, NamesTheRangeAndTheDefaultThatTheToolTakes)
{
    const RandomWeightsValues train = kRandomWeightsDefaults;
    const SaturationValues saturation = kSaturationDefaults;
    const struct
    {
        const CommandSyntax& syntax;
        std::string_view option;
        // A fragment that the help must contain, not the whole of it, so the rest of the wording
        // may change freely. An option can therefore have several rows, as the delta iterations of
        // train do: one for the range and default, another for the minimum delta.
        std::string words;
    } cases[] = {
        { TrainSyntax(), option::kRadius, HelpRange(kRadiusRange) + Default(train.radius) },
        { TrainSyntax(), option::kLearningRate,
            HelpRange(kLearningRateRange) + Default(train.learningRate) },
        { TrainSyntax(), option::kIterations,
            HelpRange(kIterationsRange) + Default(train.totalIterations) },
        { TrainSyntax(), option::kDeltaIterations,
            HelpRange(kIterationsRange) + Default(train.deltaIterations) },
        { TrainSyntax(), option::kEpsilonIterations,
            HelpRange(kIterationsRange) + Default(train.epsilonIterations) },
        { TrainSyntax(), option::kDeltaIterations, "delta = " + ShortestText(kMinDelta) + ", " },
        { ContinueSyntax(), option::kEpsilonIterations,
            "eps = " + ShortestText(kMinEpsilon) + ", " + HelpRange(kIterationsRange) },
        { TrainSyntax(), option::kLower, HelpRange(kLowerLimitRange) + Default(train.lowerLimit) },
        { TrainSyntax(), option::kUpper, HelpRange(kUpperLimitRange) + Default(train.upperLimit) },
        { TrainSyntax(), option::kMap,
            HelpRange(kNeuronsRange) + " cada una (" + std::to_string(train.neuronsX) + "x"
                + std::to_string(train.neuronsY) + ")" },
        { TrainSyntax(), option::kSeed,
            std::to_string(kSeedRange.low) + " a " + std::to_string(kSeedRange.high) },
        { ContinueSyntax(), option::kRadius, HelpRange(kRadiusRange) + " (el delta del fichero)" },
        { ActivitySyntax(), option::kDiscrimination,
            HelpRange(kDiscriminationRange) + Default(kDefaultDiscrimination) },
        { RenderSyntax(), option::kDiscrimination,
            "activity: factor discriminador, " + HelpRange(kDiscriminationRange) },
        { RenderSyntax(), option::kPositive,
            "analysis: saturación positiva, " + HelpRange(kPositiveSaturationRange)
                + Default(saturation.positiveSaturation) },
        { RenderSyntax(), option::kNegative,
            HelpRange(kNegativeSaturationRange) + Default(saturation.negativeSaturation) },
        { RenderSyntax(), option::kSize,
            "(" + std::to_string(kLogicalWidth) + "x" + std::to_string(kLogicalHeight) + ")" },
        { SweepSyntax(), option::kSeeds, "semillas " + HelpRange(kSeedRange) },
        { SweepSyntax(), option::kJobs, HelpRange(kJobsRange) },
    };
    for (const auto& c : cases) {
        // The command is named with the option because several commands share option names, such
        // as the radius of train and continue.
        SCOPED_TRACE(testing::Message() << c.syntax.name << " " << c.option);
        const std::string help = HelpOf(c.syntax, c.option);
        EXPECT_NE(help.find(c.words), std::string::npos) << help;
    }
    // As a user reads them.
    EXPECT_EQ(HelpRange(kRadiusRange), "de 1 a 20");
    // The table above builds its expected words with HelpRange, so a change in that function could
    // alter both sides alike and go unnoticed. These fixed texts would catch it. This one also
    // covers a negative, fractional bound, which must read -0.99 and not show the digits of its
    // nearest binary value.
    EXPECT_EQ(HelpRange(kLowerLimitRange), "de -0.99 a 0");
    EXPECT_EQ(HelpRange(kNeuronsRange), "de 1 a 20");
    EXPECT_EQ(HelpRange(kJobsRange), "de 1 a 1024");
    EXPECT_EQ(HelpRange(kDiscriminationRange), "de 0 a 1");
    // Holds the default to its short form, without trailing zeros.
    EXPECT_EQ(Shown(kDefaultDiscrimination), "0.125");
}

} // namespace
} // namespace nalvor
