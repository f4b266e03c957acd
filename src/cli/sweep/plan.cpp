// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/plan.h"

#include "cli/option_ranges.h"
#include "cli/option_values.h"
#include "cli/sweep/syntax.h"
#include "cli/train_options.h"
#include "commands/fields/dialog_values.h"
#include "core/number_text.h"

namespace nalvor {

namespace {

// Turns the lists of a sweep command into a plan and hands out its runs by index. ReadSweepPlan
// splits the lists, has TrainOptionError check the option values and SeedError the seeds, and
// stops at the first fault with its message in the outcome. The plan stores only the lists: Run
// works out the options and seed of an index from them, and ShardRuns picks the indices of one
// part. TrainCommandOf and TrainCommandLine turn a run back into options for train.
std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// Once a first character is found a last one exists too, so the length is at least 1: in "  5 "
// both are at 2.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The comma-separated items, blanks around each dropped; empty when an item is empty.
std::vector<std::string_view> SplitList(std::string_view text)
{
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = Trimmed(text.substr(start, comma - start));
        // One empty item voids the whole list, so "1,,2" and "1," are reported by the callers and
        // not read as shorter lists.
        if (item.empty()) {
            return {};
        }
        items.push_back(item);
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

std::string DefaultText(std::size_t axis)
{
    const RandomWeightsValues defaults;
    // Must follow the order of kSweptOptions. The leading zero only fills the place of the map,
    // whose two sizes are joined as text below.
    const std::array<float, kSweptOptionCount> numbers { 0.0F, defaults.radius,
        defaults.learningRate, defaults.totalIterations, defaults.deltaIterations,
        defaults.epsilonIterations, defaults.lowerLimit, defaults.upperLimit };
    if (kSweptOptions[axis] == option::kMap) {
        return std::to_string(defaults.neuronsX) + "x" + std::to_string(defaults.neuronsY);
    }
    return ShortestText(numbers[axis]);
}

ParsedCommand OneValue(std::string_view option, std::string_view text)
{
    ParsedCommand command;
    command.values.emplace(std::string(option), std::string(text));
    return command;
}

// The number read is dropped; only the reader's message matters here.
std::string SeedError(std::string_view text)
{
    const ParsedCommand command = OneValue(option::kSeeds, text);
    OptionReader read(command);
    static_cast<void>(read.OptionalInt(option::kSeeds, kSeedRange));
    return read.Error();
}

// Seeds and ranges A-B of them, in the order given, stopping once there are more than any
// sweep may run.
std::string ReadSeeds(std::string_view text, std::vector<int>& seeds)
{
    const std::vector<std::string_view> items = SplitList(text);
    if (items.empty()) {
        return std::string(option::kSeeds) + ": " + Quoted(text) + " tiene un valor vacío";
    }
    for (const std::string_view item : items) {
        // A dash at the start is a sign, not a range.
        const std::size_t dash = item.find('-', 1);
        // "-3-5" has its dash at position 2, giving -3 and 5. Without a dash, substr up to npos
        // takes the whole item and both ends are the same, so a single seed is a range of one.
        const std::string_view first = item.substr(0, dash);
        const std::string_view last =
            dash == std::string_view::npos ? first : item.substr(dash + 1);
        for (const std::string_view end : { first, last }) {
            if (std::string error = SeedError(end); !error.empty()) {
                return error;
            }
        }
        // These dereferences rest on SeedError having passed both ends above.
        const int from = *ParseInt(first);
        const int to = *ParseInt(last);
        if (from > to) {
            return std::string(option::kSeeds) + ": el intervalo " + Quoted(item)
                + " acaba antes de empezar";
        }
        // The comparison with the limit lets the list grow to 100001 seeds, one too many, so that
        // ReadSweepPlan sees the excess while a huge range still ends early. A seed given twice is
        // kept twice.
        for (int seed = from; seed <= to && seeds.size() <= kMaxSweepRuns; ++seed) {
            seeds.push_back(seed);
        }
    }
    return {};
}

std::string TooManyRuns()
{
    return "demasiadas ejecuciones: un barrido tiene como mucho " + std::to_string(kMaxSweepRuns)
        + "; acorte las listas";
}

} // namespace

std::size_t SweepPlan::RunCount() const
{
    std::size_t count = seeds.size();
    for (const std::vector<std::string>& axis : values) {
        count *= axis.size();
    }
    return count;
}

// Reads the index as a number with mixed digits, the seed being the lowest. With 2 seeds, 3 values
// of the last option and one of each other, index 3 takes the second seed (3 % 2 = 1) and the
// second value (3 / 2 = 1), as run 4. The index must be below RunCount(), and no list may be
// empty, since their sizes are divisors.
SweepRun SweepPlan::Run(std::size_t index) const
{
    SweepRun run;
    run.number = static_cast<int>(index + 1);
    run.seed = seeds[index % seeds.size()];
    std::size_t combination = index / seeds.size();
    // Counts down from the last option, which therefore varies fastest after the seed. The
    // decrement sits in the test because an unsigned axis is never below 0.
    for (std::size_t axis = kSweptOptionCount; axis-- > 0;) {
        const std::vector<std::string>& texts = values[axis];
        run.options[axis] = texts[combination % texts.size()];
        combination /= texts.size();
    }
    return run;
}

// Puts the value through ReadTrainOptions in a command that holds nothing else and keeps only the
// message.
std::string TrainOptionError(std::string_view option, std::string_view text)
{
    const ParsedCommand command = OneValue(option, text);
    OptionReader read(command);
    static_cast<void>(ReadTrainOptions(read));
    return read.Error();
}

SweepPlanOutcome ReadSweepPlan(const ParsedCommand& command)
{
    SweepPlanOutcome outcome;
    SweepPlan& plan = outcome.plan;
    std::size_t count = 1;
    for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
        const std::string_view name = kSweptOptions[axis];
        const std::optional<std::string_view> list = command.Value(name);
        if (!list) {
            // A default is a list of one, so it leaves count as it is.
            plan.values[axis].push_back(DefaultText(axis));
            continue;
        }
        const std::vector<std::string_view> items = SplitList(*list);
        if (items.empty()) {
            outcome.error = std::string(name) + ": " + Quoted(*list) + " tiene un valor vacío";
            return outcome;
        }
        for (const std::string_view item : items) {
            if (std::string error = TrainOptionError(name, item); !error.empty()) {
                outcome.error = std::move(error);
                return outcome;
            }
            plan.values[axis].emplace_back(item);
        }
        count *= items.size();
        // Checked after each list, so count is at most 100000 when the next size is multiplied in.
        if (count > kMaxSweepRuns) {
            outcome.error = TooManyRuns();
            return outcome;
        }
    }
    outcome.error = ReadSeeds(command.Value(option::kSeeds).value_or(""), plan.seeds);
    // 400 combinations with 250 seeds make exactly 100000 runs and pass; one more seed is refused.
    if (outcome.error.empty() && count * plan.seeds.size() > kMaxSweepRuns) {
        outcome.error = TooManyRuns();
    }
    return outcome;
}

// Sets every swept option, defaults included, so the command states the whole combination.
ParsedCommand TrainCommandOf(const SweepRun& run)
{
    ParsedCommand command;
    for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
        command.values.emplace(std::string(kSweptOptions[axis]), run.options[axis]);
    }
    return command;
}

std::string TrainCommandLine(const SweepRun& run)
{
    std::string line = "nalvor-cli train PATRONES";
    for (std::size_t axis = 0; axis < kSweptOptionCount; ++axis) {
        line += ' ' + std::string(kSweptOptions[axis]) + ' ' + run.options[axis];
    }
    return line + " --seed " + std::to_string(run.seed) + " -o PESOS";
}

// Text without a slash or with a part that is no integer gets the message about the form; 9/8
// parses but gets the one about limits. On either fault the shard stays at 1/1, so callers must
// look at the error first.
ShardOutcome ReadShard(std::string_view option, std::string_view text)
{
    ShardOutcome outcome;
    const std::size_t slash = text.find('/');
    const std::optional<int> index =
        slash == std::string_view::npos ? std::nullopt : ParseInt(text.substr(0, slash));
    const std::optional<int> count =
        slash == std::string_view::npos ? std::nullopt : ParseInt(text.substr(slash + 1));
    if (!index || !count) {
        outcome.error =
            std::string(option) + ": " + Quoted(text) + " no tiene la forma K/N, por ejemplo 2/8";
    } else if (*count < 1 || *index < 1 || *index > *count) {
        outcome.error = std::string(option) + ": " + std::string(text)
            + " fuera de límites; K ha de ser un entero entre 1 y N";
    } else {
        outcome.shard = { *index, *count };
    }
    return outcome;
}

std::vector<SweepRun> ShardRuns(const SweepPlan& plan, Shard shard)
{
    std::vector<SweepRun> runs;
    const auto step = static_cast<std::size_t>(shard.count);
    // Shard 2/8 starts at index 1 and takes 1, 9, 17, which are runs 2, 10, 18. Shards 1 to N
    // together take each run once, and one past the number of runs gets none. The count must be at
    // least 1, or the loop would not advance.
    for (auto index = static_cast<std::size_t>(shard.index - 1); index < plan.RunCount();
         index += step) {
        runs.push_back(plan.Run(index));
    }
    return runs;
}

} // namespace nalvor
