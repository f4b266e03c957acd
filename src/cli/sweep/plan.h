// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command_line.h"
#include "cli/command_syntax.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nalvor {

// The options of train that a sweep takes as lists, outermost first in the runs' order; the
// seed varies fastest of all.
inline constexpr std::array<std::string_view, 8> kSweptOptions { option::kMap, option::kRadius,
    option::kLearningRate, option::kIterations, option::kDeltaIterations,
    option::kEpsilonIterations, option::kLower, option::kUpper };
inline constexpr std::size_t kSweptOptionCount = kSweptOptions.size();

// One text per swept option, as train reads it.
using SweptValues = std::array<std::string, kSweptOptionCount>;

inline constexpr std::size_t kMaxSweepRuns = 100000;

struct SweepRun
{
    int number = 0; // from 1, in the sweep's order
    SweptValues options;
    int seed = 0;
};

// The lists of a sweep; an option not given is a list of train's default.
struct SweepPlan
{
    std::array<std::vector<std::string>, kSweptOptionCount> values;
    std::vector<int> seeds;

    // The size of the cross product.
    std::size_t RunCount() const;
    // Run number index + 1 of the cross product.
    SweepRun Run(std::size_t index) const;
};

struct SweepPlanOutcome
{
    SweepPlan plan;
    std::string error; // empty when every list is sound
};

// The lists of the command, each value checked as train checks it.
SweepPlanOutcome ReadSweepPlan(const ParsedCommand& command);

// The message train gives for the option with this value, empty when train takes it.
std::string TrainOptionError(std::string_view option, std::string_view text);

// train's options for the run, without the seed.
ParsedCommand TrainCommandOf(const SweepRun& run);

// "nalvor-cli train PATRONES --map 10x10 ... --seed 3 -o PESOS": the run repeated on its own.
std::string TrainCommandLine(const SweepRun& run);

// Part index of count: runs index, index + count, index + 2 count... numbered from 1.
struct Shard
{
    int index = 1;
    int count = 1;
};

struct ShardOutcome
{
    Shard shard;
    std::string error;
};

// "K/N", with 1 <= K <= N.
ShardOutcome ReadShard(std::string_view option, std::string_view text);

// The runs of the plan that the shard takes, in order.
std::vector<SweepRun> ShardRuns(const SweepPlan& plan, Shard shard);

} // namespace nalvor
