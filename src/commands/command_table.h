// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/toolbar_image.h"

#include <span>
#include <string_view>

namespace nalvor {

struct Simulator;
class ShellUi;
class ParameterDialogs;

enum class CommandId : int
{
    RandomWeights = 32768,
    TrainedFile = 32769,
    Recall = 32770,
    Refresh = 32771,
    SaveWeights = 32772,
    Analysis = 32774,
    ReadPatterns = 32775,
    ReadWeights = 32777,
    ExportWeights = 32780,
    // The menu "Herramientas".
    UMatrix = 32800,
    HitMap = 32801,
    PatternLabels = 32802,
    PracticeReport = 32803,
    LearningCurve = 32804,
    RunHistory = 32805,
    ImportData = 32806,
    SaveAnimation = 32807,
    DescribeMap = 32808,
    DistinctPalette = 32809,
    UserGuide = 32815,
    Abort = 57600,
    Sound = 57601,
    ParametersOrNext = 57602,
    PrintSetup = 57606,
    Print = 57607,
    About = 57664,
    Exit = 57665,
    ToggleToolBar = 59392,
    ToggleStatusBar = 59393,
};

// When a command may be carried out, by the state of the run cycle.
enum class Availability
{
    Always,
    Idle, // no run
    BetweenRuns, // no run, or one asked for that has not started
    DuringRun, // a run asked for or going on, training or recall
    DuringTraining, // a training run asked for or going on
};

// The menu that lists a command; None for a command of the toolbar alone.
enum class CommandMenu
{
    None,
    General,
    Sofm,
    Learning, // inside "SOFM"
    Weights,
    View,
    Tools,
    Help,
};

using CommandFunction = void (*)(Simulator&, ShellUi&, ParameterDialogs&);

// One command of the window: everything its action, its menu item and its button show.
struct CommandRow
{
    CommandId id;
    CommandMenu menu;
    bool separatorBefore; // in its menu
    // The menu item, with its mnemonic; empty for a command of the toolbar alone, whose button
    // shows the prompt as its tooltip.
    std::string_view menuText;
    // The status-bar prompt; empty when it has none.
    std::string_view prompt;
    // The shortcut in Qt's portable text, "Ctrl+N"; empty for none.
    std::string_view keys;
    ToolbarImage image;
    // What the command does; null for the window's own commands (printing, leaving, the bars,
    // the curve's and the description's docks, the palette, the animation, the report, the
    // About box), which the main frame carries out.
    CommandFunction function;
    Availability availability;
};

// Every command, each menu's items in the order of that menu.
std::span<const CommandRow> Commands();

// The row of a command; null for a number that is no command.
const CommandRow* CommandOf(CommandId command);

// Whether a command may be carried out while the run cycle is in this state.
bool CommandAvailable(CommandId command, int runState);

} // namespace nalvor
