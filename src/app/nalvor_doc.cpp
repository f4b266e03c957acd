// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_doc.h"

#include "commands/commands.h"
#include "commands/run/run_history.h"
#include "core/simulator.h"
#include "render/qt_string.h"
#include "render/toolbar_images.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>

namespace nalvor {

namespace {

std::string FileName(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// The row's image on its action, drawn for the palette it shows on.
void ShowImage(QAction& action, const CommandRow& row, const QPalette& palette)
{
    // A row without an image leaves whatever icon the action already has.
    if (row.image != ToolbarImage::None) {
        action.setIcon(ToolbarIcon(row.image, palette));
    }
}

// The row's texts, shortcut and image on its action.
void Describe(QAction& action, const CommandRow& row)
{
    // A button of the toolbar alone shows its prompt as its tooltip.
    action.setText(ToQString(row.menuText.empty() ? row.prompt : row.menuText));
    action.setStatusTip(ToQString(row.prompt));
    // The portable form reads the key names of the table alike under every language of the
    // desktop.
    action.setShortcut(QKeySequence(ToQString(row.keys), QKeySequence::PortableText));
    ShowImage(action, row, QGuiApplication::palette());
}

} // namespace

CNalvorDoc::CNalvorDoc(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_dialogs(dialogs)
{
    for (const CommandRow& row : Commands()) {
        auto* action = new QAction(this);
        Describe(*action, row);
        // A row without a function still gets its action, so that Action finds it, but triggering
        // it runs nothing from here.
        if (const CommandFunction function = row.function; function != nullptr) {
            connect(action, &QAction::triggered, this,
                [this, id = row.id, function] { Run(id, function); });
        }
        m_commands.push_back({ row.id, action });
    }
    UpdateActions();
}

// The new action is not connected to Run: it keeps the behaviour it came with and takes only the
// row's texts, shortcut and image.
void CNalvorDoc::Adopt(CommandId id, QAction* action)
{
    for (Command& command : m_commands) {
        if (command.id == id) {
            Describe(*action, *CommandOf(id));
            // Deleting the old action also takes it out of the menus and toolbars that held it. A
            // pointer got earlier from Action for this id is dead after this, so adopt first and
            // ask afterwards.
            delete command.action;
            command.action = action;
        }
    }
    UpdateActions();
}

QAction* CNalvorDoc::Action(CommandId id) const
{
    for (const Command& command : m_commands) {
        if (command.id == id) {
            return command.action;
        }
    }
    return nullptr;
}

void CNalvorDoc::UpdateActions()
{
    for (const Command& command : m_commands) {
        command.action->setEnabled(CommandAvailable(command.id, m_sim.state.runState));
    }
    // Sent on every call, even when no action changed its state.
    emit ActionsUpdated();
}

void CNalvorDoc::DrawImagesFor(const QPalette& palette)
{
    for (const Command& command : m_commands) {
        ShowImage(*command.action, *CommandOf(command.id), palette);
    }
}

// The file's name decides which reading command it stands for, and that command's availability is
// the answer.
bool CNalvorDoc::CanReadFile(const QString& path) const
{
    return CommandAvailable(ReadCommandFor(FileName(path)), m_sim.state.runState);
}

void CNalvorDoc::ReadFile(const QString& path)
{
    if (CanReadFile(path)) {
        // The path is captured by reference, which holds because CarryOut runs the command before
        // it returns.
        CarryOut([this, &path] { ReadGivenFile(m_sim, m_ui, FileName(path)); });
    }
    UpdateActions();
}

void CNalvorDoc::Run(CommandId id, CommandFunction function)
{
    // The enabled states may lag behind runState; the rule decides, not the button.
    if (CommandAvailable(id, m_sim.state.runState)) {
        CarryOut([this, function] { function(m_sim, m_ui, m_dialogs); });
    }
    // Also after a refusal, so that an action which had lagged behind shows its true state.
    UpdateActions();
}

void CNalvorDoc::CarryOut(const std::function<void()>& command)
{
    // A copy, since the command changes the state in place and the two are compared afterwards.
    // MapInMemoryAsked goes out before StateChanged, so the view has been told which map to show
    // when the followers of runState react.
    const SimulatorState before = m_sim.state;
    command();
    if (AsksForTheMapInMemory(before, m_sim.state)) {
        emit MapInMemoryAsked();
    }
    emit StateChanged();
}

} // namespace nalvor
