// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace nalvor {

struct CliIo;
struct CommandSyntax;
class OrderOutputs;
struct ParsedCommand;
class RefreshRecorder;

// An order that trains as train does, on train's options.
struct TrainingOrder
{
    const CommandSyntax& syntax;
    // The option naming the weight file that is saved, when it is given.
    std::string_view weightsOption;
    // Where the run cycle would redraw the whole map, for the history; the dialog's when none.
    std::optional<int> refreshEvery;
    RefreshRecorder* history = nullptr;
    // The order's other files, which the run's join and which the order saves with them; the
    // run saves its own when there is none.
    OrderOutputs* outputs = nullptr;
};

// train's run: the patterns, the random weights (and their snapshot), the run with its curve
// and, when there is one, its history; then the weights, the curve and the report saved as one
// set.
int RunTrainingOrder(const ParsedCommand& command, const TrainingOrder& order, CliIo& io);

// train PATRONES -o PESOS: training from random weights.
int RunTrainCommand(const ParsedCommand& command, CliIo& io);

// continue PATRONES PESOS -o SALIDA: training from a trained map.
int RunContinueCommand(const ParsedCommand& command, CliIo& io);

} // namespace nalvor
