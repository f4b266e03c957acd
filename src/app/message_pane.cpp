// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_pane.h"

#include "commands/shell_texts.h"
#include "core/simulator_state.h"
#include "render/qt_string.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

namespace nalvor {

MessagePane::MessagePane(QStatusBar& statusBar)
    : QObject(&statusBar)
    , m_idleText(new QLabel(ToQString(kReadyText), &statusBar))
{
    // A normal widget shows whenever no prompt covers it.
    statusBar.addWidget(m_idleText, 1);
}

void MessagePane::Watch(QMenu& menu)
{
    // The list keeps bare pointers and drops none, so a watched menu has to outlive the checks
    // below.
    m_menus.append(&menu);
    connect(&menu, &QMenu::aboutToShow, m_idleText, &QLabel::clear);
    connect(&menu, &QMenu::aboutToHide, this, [this, &menu] { OnMenuHidden(&menu); });
}

QString MessagePane::IdleText() const { return m_idleText->text(); }

void MessagePane::FollowRunState(int runState)
{
    // The frame calls this after every ActionsUpdated, changed or not; the label is left alone
    // unless the state differs.
    if (runState == m_runState) {
        return;
    }
    // Stored even while a menu is open, so that the text set when the last one closes already fits
    // the new state.
    m_runState = runState;
    const bool anyOpen = std::any_of(
        m_menus.cbegin(), m_menus.cend(), [](const QMenu* menu) { return menu->isVisible(); });
    if (!anyOpen) {
        m_idleText->setText(RestingText());
    }
}

QString MessagePane::RestingText() const
{
    return ToQString(m_runState == kRunRecall ? kPatternRecallText : kReadyText);
}

// Runs on aboutToHide, which comes just before the menu is hidden: it may still report itself
// visible, so it is left out by its pointer.
void MessagePane::OnMenuHidden(const QMenu* hidden)
{
    // Closing a submenu leaves its parent open.
    const bool anyOpen = std::any_of(m_menus.cbegin(), m_menus.cend(),
        [hidden](const QMenu* menu) { return menu != hidden && menu->isVisible(); });
    if (!anyOpen) {
        m_idleText->setText(RestingText());
    }
}

} // namespace nalvor
