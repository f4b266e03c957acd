// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_values.h"
#include "cli/sweep/plan.h"
#include "cli/sweep/syntax.h"
#include "cli/train_options.h"
#include "command_values.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nalvor {
namespace {

using test::WithValues;

// Checks how the option lists of a sweep become numbered training runs. ReadSweepPlan turns the
// lists into a plan or an error text, the plan builds a run from its index, and ShardRuns picks
// the runs of one shard. This helper closes the loop: it turns a run back into a train command and
// reads it with train's own option reader, so the tests compare the values that training would use
// and not just their text. Further tests hold the error messages, the shard syntax and the help
// texts to fixed wording or to that of train.
RandomWeightsValues ValuesOf(const SweepRun& run)
{
    const ParsedCommand command = TrainCommandOf(run);
    OptionReader read(command);
    const RandomWeightsValues values = ReadTrainOptions(read);
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions need a function that returns
    // void.
    EXPECT_EQ(read.Error(), "");
    return values;
}

// The run index counts like an odometer whose last wheel is the seed. Two maps, two upper limits
// and three seeds give 12 runs, at index map * 6 + upper * 3 + seed: the second map, second limit
// and third seed make 6 + 3 + 2 = 11. Seeds keep the order written, so 2 comes after 7 and 8.
TEST(SweepPlan, RunsAreTheCrossProductWithTheSeedFastest)
{
    const SweepPlanOutcome planned = ReadSweepPlan(
        WithValues({ { "--map", "4x4, 6x3" }, { "--upper", "0.1,0.2" }, { "--seeds", "7-8,2" } }));
    // A refused plan has no runs to index, so the test must stop here on an error.
    ASSERT_EQ(planned.error, "");
    const SweepPlan& plan = planned.plan;
    ASSERT_EQ(plan.RunCount(), 12U);
    struct Expected
    {
        std::size_t index;
        const char* map;
        const char* upper;
        int seed;
    };
    const Expected expected[] = { { 0, "4x4", "0.1", 7 }, { 1, "4x4", "0.1", 8 },
        { 2, "4x4", "0.1", 2 }, { 3, "4x4", "0.2", 7 }, { 6, "6x3", "0.1", 7 },
        { 11, "6x3", "0.2", 2 } };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        const SweepRun run = plan.Run(e.index);
        EXPECT_EQ(run.number, static_cast<int>(e.index) + 1);
        // Options sit at fixed positions: the map is the first and the upper limit the eighth. The
        // space after the comma in "4x4, 6x3" must not get into the value.
        EXPECT_EQ(run.options[0], e.map);
        EXPECT_EQ(run.options[7], e.upper);
        EXPECT_EQ(run.seed, e.seed);
    }
    const RandomWeightsValues last = ValuesOf(plan.Run(11));
    EXPECT_EQ(last.neuronsX, 6);
    EXPECT_EQ(last.neuronsY, 3);
    EXPECT_EQ(last.upperLimit, 0.2F);
}

TEST(SweepPlan, OptionsNotGivenShowAndReadAsTrainsDefaults)
{
    const SweepPlanOutcome planned = ReadSweepPlan(WithValues({ { "--seeds", "1" } }));
    ASSERT_EQ(planned.error, "");
    const SweepRun run = planned.plan.Run(0);
    // These texts repeat the defaults by hand, while the comparisons below take them from a
    // default RandomWeightsValues. A default changed in one place only makes this test fail.
    EXPECT_EQ(
        run.options, (SweptValues { "10x10", "10", "0.4", "220", "200", "200", "-0.05", "0.05" }));
    const RandomWeightsValues read = ValuesOf(run);
    const RandomWeightsValues defaults;
    EXPECT_EQ(read.neuronsX, defaults.neuronsX);
    EXPECT_EQ(read.neuronsY, defaults.neuronsY);
    EXPECT_EQ(read.radius, defaults.radius);
    EXPECT_EQ(read.learningRate, defaults.learningRate);
    EXPECT_EQ(read.totalIterations, defaults.totalIterations);
    EXPECT_EQ(read.deltaIterations, defaults.deltaIterations);
    EXPECT_EQ(read.epsilonIterations, defaults.epsilonIterations);
    EXPECT_EQ(read.lowerLimit, defaults.lowerLimit);
    EXPECT_EQ(read.upperLimit, defaults.upperLimit);
    EXPECT_EQ(TrainCommandLine(run),
        "nalvor-cli train PATRONES --map 10x10 --radius 10 --learning-rate 0.4 --iterations 220 "
        "--delta-iterations 200 --epsilon-iterations 200 --lower -0.05 --upper 0.05 --seed 1 "
        "-o PESOS");
}

TEST(SweepPlan, RefusesBadListsWithTheMessagesOfTrain)
{
    struct Case
    {
        const char* option;
        const char* list;
        const char* error;
    };
    // Both ends of a seed interval must be in range, and a leading minus is a sign and not an
    // interval without a start. Two full seed ranges make 2 * 65536 = 131072 runs, over the limit
    // of 100000, so a seed listed twice counts twice.
    const Case cases[] = {
        { "--radius", "2,,4", "--radius: «2,,4» tiene un valor vacío" },
        { "--radius", "2,", "--radius: «2,» tiene un valor vacío" },
        { "--radius", "2,25", "--radius: 25 fuera de límites; introduzca un número entre 1 y 20" },
        { "--learning-rate", "0.2,abc", "--learning-rate: «abc» no es un número" },
        { "--map", "4x4,4", "--map: «4» no tiene la forma AxB, por ejemplo 10x10" },
        { "--seeds", "3-1", "--seeds: el intervalo «3-1» acaba antes de empezar" },
        { "--seeds", "1-x", "--seeds: «x» no es un entero" },
        { "--seeds", "-2", "--seeds: -2 fuera de límites; introduzca un entero entre 0 y 65535" },
        { "--seeds", "65530-65536",
            "--seeds: 65536 fuera de límites; introduzca un entero entre 0 y 65535" },
        { "--seeds", "0-65535,0-65535",
            "demasiadas ejecuciones: un barrido tiene como mucho 100000; acorte las listas" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The valid seed keeps the other cases free of errors of their own; a case about --seeds
        // overwrites it.
        std::map<std::string, std::string, std::less<>> values { { "--seeds", "1" } };
        values[c.option] = c.list;
        EXPECT_EQ(ReadSweepPlan(WithValues(values)).error, c.error);
    }
    // Lists whose product alone is too long are refused before any seed is read.
    EXPECT_EQ(ReadSweepPlan(
                  WithValues({ { "--radius", "1,2,3,4,5,6,7,8,9,10" },
                      { "--iterations", "1,2,3,4,5,6,7,8,9,10" }, { "--delta-iterations", "1,2" },
                      { "--lower", "0,0,0,0,0,0,0,0,0,0" }, { "--upper", "0,0,0,0,0,0,0,0,0,0" },
                      { "--learning-rate", "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,0.1" },
                      { "--seeds", "1" } }))
                  .error.rfind("demasiadas ejecuciones", 0),
        0U);
}

// Three radii and three seeds give nine runs, dealt out in turn to four shards: 1, 5, 9, then 2,
// 6, then 3, 7, then 4, 8.
TEST(SweepPlan, ShardsTakeEveryNthRunAndTogetherTheWhole)
{
    const SweepPlanOutcome planned =
        ReadSweepPlan(WithValues({ { "--radius", "2,3,4" }, { "--seeds", "1-3" } }));
    ASSERT_EQ(planned.error, "");
    std::vector<int> together;
    for (int index = 1; index <= 4; ++index) {
        for (const SweepRun& run : ShardRuns(planned.plan, { index, 4 })) {
            EXPECT_EQ((run.number - index) % 4, 0) << "run " << run.number;
            together.push_back(run.number);
        }
    }
    // Once sorted, the numbers must be exactly 1 to 9, which shows both a run left out and a run
    // taken by two shards.
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(ShardRuns(planned.plan, { 1, 1 }).size(), 9U);
}

TEST(SweepPlan, ReadsShardsOfTheFormKOverN)
{
    const ShardOutcome good = ReadShard("--shard", "3/8");
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.shard.index, 3);
    EXPECT_EQ(good.shard.count, 8);
    for (const char* text : { "3", "3/", "/8", "a/8", "3/8/1" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadShard("--shard", text).error,
            "--shard: «" + std::string(text) + "» no tiene la forma K/N, por ejemplo 2/8");
    }
    // These have the right form but a K outside 1 to N; for 1/0 no K could fit. They get a message
    // of their own, apart from the malformed texts above.
    for (const char* text : { "0/8", "9/8", "1/0", "-1/2" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadShard("--shard", text).error,
            "--shard: " + std::string(text)
                + " fuera de límites; K ha de ser un entero entre 1 y N");
    }
}

TEST(SweepSyntax, EachListExplainsItsValuesAsTrainDoes)
{
    const std::vector<OptionSyntax>& sweep = SweepSyntax().options;
    for (const OptionSyntax& train : TrainSyntax().options) {
        SCOPED_TRACE(train.name);
        const bool swept = std::find(kSweptOptions.begin(), kSweptOptions.end(), train.name)
            != kSweptOptions.end();
        const auto found = std::find_if(sweep.begin(), sweep.end(),
            [&train](const OptionSyntax& option) { return option.name == train.name; });
        // An option of train belongs in sweep exactly when it is swept or is the output option. An
        // option added to train alone passes, but one in kSweptOptions without sweep syntax stops
        // here, before found is dereferenced.
        ASSERT_EQ(found != sweep.end(), swept || train.name == option::kOutput);
        if (swept) {
            EXPECT_EQ(found->valueName, "LISTA");
            EXPECT_EQ(found->help, train.help);
        }
    }
}

} // namespace
} // namespace nalvor
