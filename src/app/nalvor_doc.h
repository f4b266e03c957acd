// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/command_table.h"
#include "commands/commands.h"

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QPalette;

namespace nalvor {

struct Simulator;
class ShellUi;
class ParameterDialogs;

// The document: it holds no data, only the commands and their availability. One QAction per
// row of the command table serves its menu item, its toolbar button and its shortcut; the
// main frame carries out the window's own commands, whose rows name no function.
class CNalvorDoc : public QObject
{
    Q_OBJECT

public:
    CNalvorDoc(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs, QObject* parent = nullptr);

    QAction* Action(CommandId id) const;
    // Gives a command the action that Qt makes for it, such as a bar's or a dock's toggle, with
    // its row's texts, in place of its own.
    void Adopt(CommandId id, QAction* action);
    // Enables every command that runState allows, and only those.
    void UpdateActions();
    // The toolbar's images drawn again for a palette, dark or light, that the window took.
    void DrawImagesFor(const QPalette& palette);

    // A file named on the command line or dropped onto the window, read as "Leer pesos" or
    // "Leer patrones" would read it; nothing happens while that command is not available.
    bool CanReadFile(const QString& path) const;
    void ReadFile(const QString& path);

signals:
    // After every command that was carried out: runState may have changed.
    void StateChanged();
    // After the enabled states have followed runState.
    void ActionsUpdated();
    // After a command that asked for a run or chose a display: the view shows the map in
    // memory, not a frame of the history.
    void MapInMemoryAsked();

private:
    struct Command
    {
        CommandId id;
        QAction* action;
    };

    void Run(CommandId id, CommandFunction function);
    // Carries out a command on the simulator, then tells what it changed.
    void CarryOut(const std::function<void()>& command);

    Simulator& m_sim;
    ShellUi& m_ui;
    ParameterDialogs& m_dialogs;
    std::vector<Command> m_commands;
};

} // namespace nalvor
