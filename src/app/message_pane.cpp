// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_pane.h"

#include "app/history_bar.h"
#include "commands/shell/shell_texts.h"
#include "core/simulator_state.h"
#include "render/qt_string.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

namespace nalvor {

MessagePane::MessagePane(QStatusBar& statusBar)
    : QObject(&statusBar)
    , m_idleText(new QLabel(ToQString(kReadyText), &statusBar))
    , m_speedIndicator(new QLabel(&statusBar))
{
    // A normal widget shows whenever no prompt covers it.
    statusBar.addWidget(m_idleText, 1);
    m_speedIndicator->setObjectName(QStringLiteral("speedIndicator"));
    m_speedIndicator->setToolTip(QStringLiteral(
        "Los entrenamientos van más despacio para verlos desplegarse; el resultado no cambia. "
        "Se cambia en Velocidad, en Herramientas → Historia del entrenamiento"));
    m_speedIndicator->hide();
    statusBar.addPermanentWidget(m_speedIndicator);
}

void MessagePane::Watch(QMenu& menu)
{
    m_menus.append(&menu);
    connect(&menu, &QMenu::aboutToShow, this, [this] {
        // The next command begins: what the last one wrote is told no more.
        m_told.clear();
        m_idleText->clear();
    });
    connect(&menu, &QMenu::aboutToHide, this, [this, &menu] { OnMenuHidden(&menu); });
}

QString MessagePane::IdleText() const { return m_idleText->text(); }

QString MessagePane::IdleToolTip() const { return m_idleText->toolTip(); }

void MessagePane::FollowRunState(int runState)
{
    if (runState == m_runState) {
        return;
    }
    m_runState = runState;
    if (runState != kRunIdle) {
        m_told.clear();
    }
    ShowRestingText();
}

void MessagePane::Tell(const QString& text)
{
    m_told = text;
    ShowRestingText();
    Announce(text);
}

void MessagePane::Announce(const QString& text)
{
    // Said alone, the text names the pane until the pane shows something else.
    const QString name = text == m_idleText->text() ? QString() : text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    m_idleText->setAccessibleName(name);
    QAccessibleAnnouncementEvent announcement(m_idleText, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Qt before 6.8 has no announcement: the pane's name changes, which a screen reader reads
    // out for a status bar; a new name tells it by itself.
    if (name != m_idleText->accessibleName()) {
        m_idleText->setAccessibleName(name);
    } else {
        QAccessibleEvent named(m_idleText, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
#endif
}

void MessagePane::SetSpeedLimit(int iterationsPerSecond)
{
    m_speedLimit = iterationsPerSecond;
    m_speedIndicator->setText(
        QStringLiteral(" Velocidad: %1 ").arg(SpeedText(iterationsPerSecond)));
    m_speedIndicator->setVisible(iterationsPerSecond > 0);
    ShowRestingText();
}

QString MessagePane::RestingText() const
{
    if (m_runState == kRunRecall) {
        return ToQString(kPatternRecallText);
    }
    const bool training = m_runState == kRunRequested || m_runState == kRunTraining;
    if (training && m_speedLimit > 0) {
        return QStringLiteral("Entrenando a %1 como máximo (Velocidad)")
            .arg(SpeedText(m_speedLimit));
    }
    return m_told.isEmpty() ? ToQString(kReadyText) : m_told;
}

bool MessagePane::AnyMenuOpen() const
{
    return std::any_of(
        m_menus.cbegin(), m_menus.cend(), [](const QMenu* menu) { return menu->isVisible(); });
}

void MessagePane::ShowRestingText()
{
    if (!AnyMenuOpen()) {
        PutRestingText();
    }
}

void MessagePane::PutRestingText()
{
    const QString text = RestingText();
    m_idleText->setText(text);
    if (!m_idleText->accessibleName().isEmpty()) {
        m_idleText->setAccessibleName(QString());
    }
    // A long path may not fit the bar: the pointer reads what was written whole.
    m_idleText->setToolTip(!m_told.isEmpty() && text == m_told ? text : QString());
}

void MessagePane::OnMenuHidden(const QMenu* hidden)
{
    // Closing a submenu leaves its parent open.
    const bool anyOpen = std::any_of(m_menus.cbegin(), m_menus.cend(),
        [hidden](const QMenu* menu) { return menu != hidden && menu->isVisible(); });
    if (!anyOpen) {
        PutRestingText();
    }
}

} // namespace nalvor
