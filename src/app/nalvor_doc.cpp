// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_doc.h"

#include "commands/commands.h"
#include "commands/shell_texts.h"
#include "commands/tools_menu.h"
#include "core/simulator.h"
#include "render/qt_string.h"
#include "render/toolbar_images.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>

namespace nalvor {

namespace {

std::string FileName(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

QString Prompt(CommandId id) { return ToQString(CommandPrompt(id)); }

QString MenuText(CommandId id) { return ToQString(CommandMenuText(id)); }

} // namespace

CNalvorDoc::CNalvorDoc(Simulator& sim, ShellUi& ui, ParameterDialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_sim(sim)
    , m_ui(ui)
    , m_dialogs(dialogs)
{
    AddCommand(CommandId::ReadPatterns, MenuText(CommandId::ReadPatterns), ReadPatternsCommand, {});
    AddCommand(CommandId::ReadWeights, MenuText(CommandId::ReadWeights), ReadWeightsCommand, {});
    AddCommand(CommandId::Recall, MenuText(CommandId::Recall), RecallCommand, {});
    AddCommand(
        CommandId::RandomWeights, MenuText(CommandId::RandomWeights), RandomWeightsCommand, {});
    AddCommand(CommandId::TrainedFile, MenuText(CommandId::TrainedFile), TrainedFileCommand, {});
    AddCommand(CommandId::SaveWeights, MenuText(CommandId::SaveWeights), SaveWeightsCommand, {});
    AddCommand(
        CommandId::ExportWeights, MenuText(CommandId::ExportWeights), ExportWeightsCommand, {});
    AddCommand(CommandId::Analysis, MenuText(CommandId::Analysis), AnalysisCommand, {});
    for (const ToolsMenuItem& item : ToolsMenuItems()) {
        AddCommand(item.id, ToQString(item.text), item.run, {});
    }
    // The toolbar-only commands: their prompt is also the button's tooltip. The keys are set
    // explicitly so that Qt's standard New and Open never take them.
    AddCommand(CommandId::Abort, Prompt(CommandId::Abort), AbortCommand,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    AddCommand(CommandId::Refresh, Prompt(CommandId::Refresh), RefreshCommand, {});
    AddCommand(CommandId::Sound, Prompt(CommandId::Sound), SoundCommand,
        QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(CommandId::ParametersOrNext, Prompt(CommandId::ParametersOrNext),
        ParametersOrNextCommand, {});

    Action(CommandId::Abort)->setIcon(ToolbarIcon(ToolbarImage::OpenHand));
    Action(CommandId::Refresh)->setIcon(ToolbarIcon(ToolbarImage::Sheet));
    Action(CommandId::Sound)->setIcon(ToolbarIcon(ToolbarImage::MusicalNote));
    Action(CommandId::ParametersOrNext)->setIcon(ToolbarIcon(ToolbarImage::RedFrame));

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
}

bool CNalvorDoc::CanReadFile(const QString& path) const
{
    return CommandAvailable(ReadCommandFor(FileName(path)), m_sim.state.runState);
}

void CNalvorDoc::ReadFile(const QString& path)
{
    if (CanReadFile(path)) {
        ReadGivenFile(m_sim, m_ui, FileName(path));
        emit StateChanged();
    }
    UpdateActions();
}

void CNalvorDoc::AddCommand(
    CommandId id, const QString& text, CommandFunction function, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(Prompt(id));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [this, id, function] { Run(id, function); });
    m_commands.push_back({ id, action });
}

void CNalvorDoc::Run(CommandId id, CommandFunction function)
{
    // The enabled states may lag behind runState; the rule decides, not the button.
    if (CommandAvailable(id, m_sim.state.runState)) {
        function(m_sim, m_ui, m_dialogs);
        emit StateChanged();
    }
    UpdateActions();
}

} // namespace nalvor
